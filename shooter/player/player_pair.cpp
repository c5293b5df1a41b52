/*
 * Plays a two-sided match inside one process. Load builds the two worlds, joins them with a pair
 * of links, spawns four bodies (each player once as himself and once as a copy) and settles their
 * roles before the first frame. After that an event sent in one world is dispatched in both within
 * the sender's own call. Advance moves the shared clock and then frames the two worlds in turn; it
 * uses both without a check, so Load has to have succeeded first.
 */
#include "shooter/player/player_pair.h"

#include "shooter/core/game_input.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/scene.h"
#include "shooter/net/frames.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/ladder.h"
#include "shooter/player/player_events.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_network_link.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_settings.h"
#include "shooter/player/player_setup.h"

namespace pelmix::shooter {
namespace {

constexpr int32_t PlayerViewCounter = 1000;

// Actor 2 gets view 201000 and actor 3 gets 301000. Both worlds work out the same id for the same
// actor, which is how Player, Copy and DestroyView find a body.
int32_t PlayerView(int32_t actor) {
    return actor * 100000 + PlayerViewCounter;
}

// What one side sends reaches itself as it is and the other side stamped with its sender, as a relay would.
class PairLink final : public IPlayerNetwork {
public:
    PairLink(zv_PlayerPair::Side& self, zv_PlayerPair::Side& other) : _self(self), _other(other) {}
    void SendEvent(uint8_t code, const PropertyTable& table, bool /*sequenced*/) override {
        // The sender's own world handles the event first and sees the table without the sender's
        // key.
        DispatchPlayerEvent(*_self.GameWorld, code, table);
        SendEventToActor(code, table, _other.Actor);
    }
    // The addressed actor is not read: whatever its number, the event goes to the other side.
    void SendEventToActor(uint8_t code, const PropertyTable& table, int32_t /*actor*/) override {
        PropertyTable stamped = table;
        stamped.Set(std::string(SenderActorKey), _self.Actor);
        DispatchPlayerEvent(*_other.GameWorld, code, stamped);
    }
    int32_t LocalActor() const override { return _self.Actor; }
    std::string LocalNickName() const override { return _self.NickName; }
    bool IsDedicatedServer() const override { return false; }
    void DestroyView(int32_t viewId) override {
        // Takes away only the other world's body of that id; an id not listed there changes
        // nothing.
        if (zv_PlayerReferences* copy = _other.GameWorld->Service<zv_PlayerRegistry>().Find(viewId)) {
            _other.GameWorld->Destroy(copy->Object());
        }
    }

private:
    zv_PlayerPair::Side& _self;
    zv_PlayerPair::Side& _other;
};

// Null when the prefab cannot be made or has no hub. The hub must already have its playerNetwork,
// which is used here unchecked.
zv_PlayerReferences* Spawn(World& world, Vec3 position, float yaw, int32_t actor, bool mine, Team team) {
    GameObject* object = Instantiate(world, "MPlayer", position, Quat::Euler(0, yaw, 0));
    if (!object) return nullptr;
    auto* hub = object->GetComponent<zv_PlayerReferences>();
    if (!hub) return nullptr;
    hub->SetView(PlayerView(actor), actor, mine);
    hub->playerNetwork->SetPlayerTeam(team);
    return hub;
}

}  // namespace

bool zv_PlayerPair::Make(Side& side, const std::string& folder, const std::string& level, const std::string& nick,
                         int32_t actor) {
    side.GameWorld = std::make_unique<World>(WorldOptions{&Loop, static_cast<uint64_t>(actor), Role::Client, folder,
                                                          nullptr, &side == &First ? Speaker : nullptr});
    side.NickName = nick;
    side.Actor = actor;
    // The components are registered before the level loads. A custom Assemble takes the place of
    // both this registration and the ladder set-up below.
    if (Assemble) {
        side.Assembly = Assemble(*side.GameWorld, nick);
    } else {
        RegisterPlayerComponents(*side.GameWorld);
    }
    Level* loaded = zv_UtilityHelper::LoadLevel(*side.GameWorld, level);
    if (!loaded) return false;
    if (!Assemble) SetUpLadders(*side.GameWorld, *loaded);
    side.GameWorld->Service<InputGate>().isCursorLocked = true;
    return true;
}

zv_PlayerReferences* zv_PlayerPair::Side::Player() const {
    return GameWorld ? GameWorld->Service<zv_PlayerRegistry>().Find(PlayerView(Actor)) : nullptr;
}

// OtherActor is 0 until Load has made both sides.
zv_PlayerReferences* zv_PlayerPair::Side::Copy() const {
    return GameWorld ? GameWorld->Service<zv_PlayerRegistry>().Find(PlayerView(OtherActor)) : nullptr;
}

bool zv_PlayerPair::Load(const std::string& contentFolder, const std::string& level, Vec3 first, float firstYaw,
                         Vec3 second, float secondYaw) {
    // If the first side fails, the second is not built; whatever was made stays in place after the
    // false.
    if (!Make(First, contentFolder, level, "Dara", 2) || !Make(Second, contentFolder, level, "Bijan", 3)) return false;
    First.OtherActor = Second.Actor;
    Second.OtherActor = First.Actor;
    // The links go in before any body is spawned, and they keep references to First and Second, so
    // this object must stay at its address while the worlds run.
    First.GameWorld->Service<PlayerNetworkSlot>().Network = std::make_shared<PairLink>(First, Second);
    Second.GameWorld->Service<PlayerNetworkSlot>().Network = std::make_shared<PairLink>(Second, First);
    const bool made = Spawn(*First.GameWorld, first, firstYaw, First.Actor, true, Team::Team1) &&
                      Spawn(*Second.GameWorld, second, secondYaw, Second.Actor, true, Team::Team2) &&
                      Spawn(*First.GameWorld, second, secondYaw, Second.Actor, false, Team::Team2) &&
                      Spawn(*Second.GameWorld, first, firstYaw, First.Actor, false, Team::Team1);
    if (!made) return false;
    for (Side* side : {&First, &Second}) {
        zv_PlayerReferences& player = *side->Player();
        // Ownership came with SetView, after the object was created, so the role is applied
        // afresh: the first argument leaves the choice to Mine(), the second clears any role
        // already taken.
        player.playerSettings->ApplyNetworkRole(false, true);
        player.playerNetwork->EnsureLocalControl();
        // Without a server that counts it down, the practice starts unprotected.
        player.playerHealthManager->protecTime = 0;
        side->Copy()->playerHealthManager->protecTime = 0;
    }
    First.Copy()->playerNetwork->ApplyLiteNetRemoteSpawn(Team::Team2, Second.NickName);
    Second.Copy()->playerNetwork->ApplyLiteNetRemoteSpawn(Team::Team1, First.NickName);
    First.GameWorld->Frame();
    Second.GameWorld->Frame();
    return true;
}

void zv_PlayerPair::Advance(double seconds) {
    // Advance(0.05) makes three frames, of 0.02, 0.02 and about 0.01 s. The small margin keeps a
    // rounding remainder from becoming one more frame; zero or less does nothing.
    while (seconds > 1e-6) {
        const double step = std::min(seconds, 0.02);
        Loop.Advance(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(step)));
        First.GameWorld->Frame();
        Second.GameWorld->Frame();
        seconds -= step;
    }
}

}  // namespace pelmix::shooter
