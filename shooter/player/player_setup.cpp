#include "shooter/player/player_setup.h"
#include "shooter/player/event_invoker.h"

#include <memory>

#include "shooter/engine/scene.h"
#include "shooter/net/frames.h"
#include "shooter/net/session.h"
#include "shooter/player/event_guard.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_network_link.h"
#include "shooter/player/player_settings.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

// The session's sends, and the runtime's identity of this side and its views.
class RuntimePlayerNetwork final : public IPlayerNetwork {
public:
    explicit RuntimePlayerNetwork(zv_LiteNetRuntime& runtime) : _runtime(runtime), _session(*runtime.Session()) {}
    void SendEvent(uint8_t code, const PropertyTable& table, bool sequenced) override {
        _session.SendEvent(code, table, sequenced);
    }
    void SendEventToActor(uint8_t code, const PropertyTable& table, int32_t actor) override {
        _session.SendEventToActor(code, table, actor);
    }
    int32_t LocalActor() const override { return _runtime.LocalActorNumber(); }
    std::string LocalNickName() const override { return _runtime.LocalNickName(); }
    bool IsDedicatedServer() const override { return _runtime.IsDedicatedServer(); }
    bool IsMatchServer() const override { return _runtime.Session() && _runtime.Session()->Transport.IsServer(); }
    void PostKillCredit(int32_t killerActor, int32_t victimActor, int score) override {
        _session.PostKillCredit(killerActor, victimActor, score);
    }
    Team ActorTeam(int32_t actor) const override {
        // The team its body was spawned for, else the one its properties name.
        if (const zv_LiteNetView* view = _runtime.FindPlayerViewByOwner(actor); view && view->SpawnTeam != 0) {
            return static_cast<Team>(view->SpawnTeam);
        }
        return _session.ActorTeam(actor);
    }
    std::string NamePrefix(int32_t actor) const override { return _session.NamePrefix(actor); }
    void DestroyView(int32_t viewId) override {
        if (zv_LiteNetView* view = _runtime.FindView(viewId)) _runtime.Destroy(&view->Object());
    }

private:
    zv_LiteNetRuntime& _runtime;
    SessionPlayerNetwork _session;
};

float Number(const JsonValue& settings, const char* key, float fallback) {
    return static_cast<float>(settings[key].AsDouble(fallback));
}

}  // namespace

void RegisterPlayerComponents(World& world) {
    RegisterEventInvoker(world);
    world.Service<ComponentFactory>().Register("zv_PlayerParts", [](GameObject& object, const JsonValue& settings) {
        PlayerParameters parameters;
        parameters.StepOffset = Number(settings, "stepOffset", parameters.StepOffset);
        parameters.SlopeLimit = Number(settings, "slopeLimit", parameters.SlopeLimit);
        parameters.JumpSpeed = Number(settings, "jumpSpeed", parameters.JumpSpeed);
        parameters.GravityMultiplier = Number(settings, "gravityMultiplier", parameters.GravityMultiplier);
        parameters.StickToGroundForce = Number(settings, "stickToGroundForce", parameters.StickToGroundForce);
        parameters.EyeHeight = Number(settings, "eyeHeight", parameters.EyeHeight);
        // The template's own children are the body.
        parameters.MakeBody = false;
        AssemblePlayer(object, parameters);
    });
}

std::shared_ptr<zv_PlayerEventGuard> InstallPlayers(World& world, zv_LiteNetRuntime& runtime) {
    RegisterPlayerComponents(world);
    if (!runtime.Session()) return nullptr;
    world.Service<PlayerNetworkSlot>().Network = std::make_shared<RuntimePlayerNetwork>(runtime);
    zv_ShooterSession& session = *runtime.Session();
    if (!session.Settings.DedicatedServer) {
        // A newcomer learns from the local player whether his weapons are blocked and how much health he has.
        session.Callbacks.PlayerEnteredRoom.push_back([&runtime](const PlayerPtr& player) {
            if (!player) return;
            for (zv_LiteNetView* view : runtime.Views()) {
                if (view->Kind != NetObjectKind::Player || !view->IsMine()) continue;
                if (auto* network = view->Object().GetComponent<zv_PlayerNetwork>()) {
                    network->OnRealtimePlayerConnected(player->ActorNumber);
                }
            }
        });
    }
    // The checks stand on every side, since any client may become a listen host when it opens a room (offline play
    // too); the transport asks them only of what it relays as the server.
    auto guard = std::make_shared<zv_PlayerEventGuard>();
    const auto bounded = [guard, &world]() -> zv_PlayerEventGuard& {
        if (const Level* level = CurrentLevel(world)) guard->SetBounds(level->BoundsMin, level->BoundsMax);
        return *guard;
    };
    const auto verdict = [](zv_PlayerEventGuard::Verdict kept) {
        return kept == zv_PlayerEventGuard::Verdict::Relay ? Verdict::Pass : Verdict::Drop;
    };
    // A spawn sent again to a newcomer places nothing: its place is where the view once spawned.
    session.Checks.Install(NamedCheck::SpawnPlace,
                           [bounded, &session](const RelayContext& context, uint8_t, PropertyTable& table) {
                               if (context.Target >= 0) return Verdict::Pass;
                               if (const auto position = ReadVector3(table, "p")) {
                                   bounded().OnSpawn(table.ReadInt32("viewId", -1), *position, session.Now());
                               }
                               return Verdict::Pass;
                           });
    session.Checks.Install(NamedCheck::SnapshotMotion,
                           [bounded, verdict, &session](const RelayContext& context, uint8_t, PropertyTable& table) {
                               return verdict(bounded().CheckSnapshot(table, context.Sender, session.Now()));
                           });
    // A health event that passes may have its killer written as the sender: it goes on as rewritten.
    session.Checks.Install(NamedCheck::HealthBounds, [bounded](const RelayContext& context, uint8_t,
                                                               PropertyTable& table) {
        return bounded().CheckHealth(table, context.Sender) == zv_PlayerEventGuard::Verdict::Relay ? Verdict::Amended
                                                                                                   : Verdict::Drop;
    });
    return guard;
}

}  // namespace pelmix::shooter
