// The events that reach the objects of the match: remote spawns and destroys, player snapshots, actions and health,
// the match state, start time, end and goal request, and the bot pose streams.
#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/engine/scene.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/frames.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/spawn_helper.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

// The "cmd" value of a player action that, on the master client, is also tried as a hit on the
// bots.
constexpr int32_t ShotCommand = 0;

// Presence and type check in one: a null from Find gives false, and so does a float or a string.
// Callers use it to drop a message whose key is missing, where ReadInt32 would hand them a default
// that looks like a real value.
bool IsInteger(const PropertyValue* value) {
    return value && (std::holds_alternative<int32_t>(*value) || std::holds_alternative<uint8_t>(*value) ||
                     std::holds_alternative<int16_t>(*value) || std::holds_alternative<int64_t>(*value));
}

// The bots' stats and snapshots, remote calls, fire, damage, weapon, reload, grenade, kill credit and resync.
bool IsBotEvent(uint8_t code) {
    // The middle test takes a whole range of codes, so it holds only while everything numbered
    // from BotShooterRpcEvent to BotGrenadeEvent belongs to the bots. A new code placed between
    // the two is routed to the bots without further change here.
    return code == EventCode::BotStatEvent || code == EventCode::BotStatsSnapshotEvent ||
           (code >= EventCode::BotShooterRpcEvent && code <= EventCode::BotGrenadeEvent) ||
           code == EventCode::BotKillCreditEvent || code == EventCode::BotResyncRequestEvent;
}

}  // namespace

void zv_LiteNetRuntime::OnWorldEvent(uint8_t code, const PropertyTable& table) {
    switch (code) {
        case EventCode::SpawnEvent: return OnRemoteSpawn(table);
        case EventCode::DestroyEvent: return OnRemoteDestroy(table);
        case EventCode::PlayerSnapshotEvent: return OnPlayerSnapshot(table);
        case EventCode::PlayerRpcEvent: return OnPlayerRpc(table);
        case EventCode::HealthEvent: return OnHealthEvent(table);
        case EventCode::MatchStateEvent:
            // Without the type check a message lacking "state" would be applied as state 0. The
            // match may also not exist yet, in which case the event is dropped.
            if (_match && IsInteger(table.Find("state"))) _match->ApplyMatchState(table.ReadInt32("state", 0));
            return;
        case EventCode::MatchStartTimeEvent:
            if (Match().HasMatchClock() && IsInteger(table.Find("wait"))) {
                Match().ApplyStartTime(table.ReadInt32("wait", 0));
            }
            return;
        case EventCode::MatchEndEvent: return OnMatchEndEvent(table);
        case EventCode::MatchGoalRequestEvent: return OnMatchGoalRequestEvent();
        case EventCode::BotTransformSnapshotEvent: return OnBotTransformSnapshot(table);
        // Codes without a case above go to the bots if IsBotEvent claims them and otherwise to the
        // match, unknown codes included.
        default: return (IsBotEvent(code) ? Bots() : Match()).OnMatchEvent(code, table);
    }
}

// Builds the local counterpart of a spawned object: refuse repeats, clear the actor's older body,
// check template and pose, create, register the view, then finish by role. The checks come before
// the creation, so a refused spawn leaves no half-made object behind. The role follows from the
// flags "bot" and "prop" and from whether the owner is this side's actor.
void zv_LiteNetRuntime::OnRemoteSpawn(const PropertyTable& table) {
    const int32_t viewId = table.ReadInt32("viewId", 0);
    const int32_t owner = table.ReadInt32("actor", 0);
    const bool isBot = table.ReadInt32("bot", 0) != 0;
    const bool isProp = table.ReadInt32("prop", 0) != 0;
    const bool own = owner == LocalActorNumber();
    const bool remotePlayer = !isBot && !isProp && !own;
    if (FindView(viewId)) {
        // A spawn seen again (a resend) creates nothing, but an actor keeps only this body.
        if (remotePlayer) DestroyRemoteViewsForActorExcept(owner, viewId);
        return;
    }
    // An actor has one body at a time.
    if (remotePlayer) DestroyRemoteViewsForActor(owner);

    const std::string templateName = ResolveSpawnTemplateName(table);
    // The fallback is for a missing key only: actor 7 without "name" becomes "Player 7", while a
    // "name" that is present but empty stays empty.
    const std::string displayName = table.Has("name") ? table.ReadString("name") : fmt::format("Player {}", owner);
    const auto failed = [&](std::string_view reason) {
        zv_LiteNetDiagnostics::LogRemoteSpawnFailure(displayName, viewId, table.ReadInt32("team", 0), reason);
    };
    if (!HasTemplate(templateName)) return failed(fmt::format("there is no template '{}'", templateName));
    const auto readPosition = ReadVector3(table, "p");
    const auto rotation = ReadQuaternion(table, "r");
    if (!readPosition || !rotation) return failed("its pose is not four and three floats");
    // First of two snaps. With no object yet there is no capsule to allow for, so over ground at 0
    // this gives 0.05. The completing steps snap again with the object and lift it by its capsule,
    // for instance to 1.05 for a height of 2 centred on the pivot.
    const Vec3 position = zv_LiteNetSpawnHelper::SnapSpawnToGround(_world, nullptr, *readPosition);
    // A client makes nothing of the server's own entries but its bots.
    if (_session && !_session->Transport.IsServer() && !IsDedicatedServer() && !isBot &&
        (owner <= 1 || IsDedicatedSimulationName(displayName))) {
        // This is an expected case, so it leaves without the failure log. An "actor" that is
        // missing reads as 0 and falls under it too.
        return;
    }

    // An own object starts in the world at once. A foreign one is made under the staging root and
    // gets the table, so its name and team are set before its start-up runs.
    GameObject* object =
        own ? shooter::Instantiate(_world, templateName, position, *rotation)
            : zv_LiteNetSpawnHelper::InstantiateRemoteProxy(*this, templateName, position, *rotation, &table);
    if (!object) return failed(fmt::format("the template '{}' made nothing", templateName));
    // Registration has to precede the completing steps, which look up the view on the object and
    // return early when there is none or the owner does not fit.
    zv_LiteNetView& view = RegisterView(*object, viewId, owner, displayName, templateName);
    // Must be set before ActivateRemoteProxy, which reads the kind to decide how a player is
    // placed on the dedicated server. If both flags are set, bot wins over prop.
    view.Kind = isBot ? NetObjectKind::Bot : isProp ? NetObjectKind::Prop : NetObjectKind::Player;
    const int32_t team = table.ReadInt32("team", 0);
    view.SpawnTeam = team;
    view.InstantiationData.clear();
    // A bot named "Rex" of team 2 gets {"Rex", 2}, a player of team 2 gets {2}, and team 0 leaves
    // the list empty. Readers must therefore check the size before indexing.
    if (team != 0) {
        if (isBot) view.InstantiationData.emplace_back(table.ReadString("name"));
        view.InstantiationData.emplace_back(team);
    }

    // The components are switched while the proxy is still staged. Activating it first would let
    // its start-up run with the wrong ones on.
    if (!own) {
        zv_LiteNetSpawnHelper::CompleteForeignSpawn(*this, *object, isBot);
        zv_LiteNetSpawnHelper::ActivateRemoteProxy(*this, *object, position, *rotation);
        // What the others aim at on a body is the body itself.
        const Vec3 at = object->Position();
        const std::array<float, 3> aim{at.x, at.y, at.z};
        zv_LiteNetDiagnostics::LogRemoteSpawn(displayName, viewId, team, object->Tag(), &object->Name(), &aim);
    } else if (isBot) {
        zv_LiteNetSpawnHelper::CompleteBotSpawn(*this, *object);
    } else {
        zv_LiteNetSpawnHelper::CompleteLocalSpawn(*this, *object);
    }

    if (isBot) {
        if (auto* bot = object->GetComponent<INetworkedBot>()) {
            // Owning a bot is not enough to run it: Init is for the master client alone. A bot of
            // another side becomes a proxy that follows the table.
            if (own) {
                bot->SetBotName(displayName);
                bot->SetBotTeam(static_cast<Team>(team));
                if (IsMasterClient()) bot->Init();
            } else {
                zv_LiteNetSpawnHelper::ConfigureRemoteBot(*this, *object, &table);
            }
        }
        Bots().RegisterBot(*object);
        return;
    }
    if (!remotePlayer || !_session) return;
    auto* player = object->GetComponent<INetworkedPlayer>();
    // The remote spawn comes first, so that the actions kept back land on a player who already has
    // his team and name.
    if (player) player->ApplyLiteNetRemoteSpawn(static_cast<Team>(team), displayName);
    // The customizer actions that came before their player do now.
    for (const PropertyTable& action : _session->Transport.TakePendingCustomizerActions(viewId)) {
        if (player) player->ApplyLiteNetRpc(action);
    }
}

void zv_LiteNetRuntime::OnRemoteDestroy(const PropertyTable& table) {
    if (!IsInteger(table.Find("viewId"))) return;
    zv_LiteNetView* view = FindView(table.ReadInt32("viewId", 0));
    if (!view) return;
    // Unregistering first means that FindView cannot return the view of an object on its way out.
    // The view itself must survive this call, as the next line still asks it for its object.
    UnregisterView(*view);
    _world.Destroy(view->Object());
}

void zv_LiteNetRuntime::OnPlayerSnapshot(const PropertyTable& table) {
    const zv_LiteNetView* view = FindView(table.ReadInt32("viewId", 0));
    // The own body is controlled on this side, so snapshots of it are ignored.
    if (!view || view->IsMine()) return;
    if (auto* player = view->Object().GetComponent<INetworkedPlayer>()) player->ApplyLiteNetSnapshot(table);
}

void zv_LiteNetRuntime::OnPlayerRpc(const PropertyTable& table) {
    if (!IsInteger(table.Find("viewId"))) return;
    zv_LiteNetView* view = FindView(table.ReadInt32("viewId", 0));
    if (!view || view->IsMine()) return;
    // A missing "cmd" reads as -1, because the usual default of 0 would pass for a shot. The bot
    // damage is tried before the player's own handling of the action.
    if (IsMasterClient() && table.ReadInt32("cmd", -1) == ShotCommand) {
        Bots().TryApplyPlayerFireBotDamage(view->Object(), table);
    }
    if (auto* player = view->Object().GetComponent<INetworkedPlayer>()) player->ApplyLiteNetRpc(table);
}

// Finds the body by view id, or by its owner when the id is missing or unknown. For example, actor
// 3 without a usable "viewId" reaches the body of actor 3, but a view owned by actor 2 together
// with actor 3 is dropped as contradictory. Actors 0 and 1 are not compared. Unlike snapshots,
// health also applies to the own body.
void zv_LiteNetRuntime::OnHealthEvent(const PropertyTable& table) {
    const int32_t viewId = table.ReadInt32("viewId", -1);
    zv_LiteNetView* view = viewId >= 1 ? FindView(viewId) : nullptr;
    const bool hasActor = table.Has("actor");
    const int32_t actor = table.ReadInt32("actor", 0);
    if (!view && hasActor && actor > 1) view = FindPlayerViewByOwner(actor);
    if (!view || (hasActor && actor > 1 && actor != view->OwnerActorNumber)) return;
    if (auto* health = view->Object().GetComponent<INetworkedHealth>()) health->ApplyLiteNetHealthEvent(table);
}

void zv_LiteNetRuntime::OnMatchEndEvent(const PropertyTable& table) {
    if (IsDedicatedServer() || !Match().HasMatchClock()) return;
    // A missing cause counts as 1. The team scores in the table are only logged, and FinishRound
    // gets the cause alone.
    const int32_t cause = table.ReadInt32("cause", 1);
    Log::Info("[LiteNetMatch] MatchEndEvent received (cause={}, T1={}, T2={}, master={})", cause,
              table.ReadInt32("team1", 0), table.ReadInt32("team2", 0), IsMasterClient());
    Match().FinishRound(static_cast<RoundFinishCause>(cause));
}

void zv_LiteNetRuntime::OnMatchGoalRequestEvent() {
    // A client's word that a team reached the goal is only a reason to look: team deathmatch's own check decides.
    if (!_session || !_session->Transport.IsServer() || !IsMasterClient()) return;
    Match().TryFinishAuthoritativeMatch();
}

void zv_LiteNetRuntime::OnBotTransformSnapshot(const PropertyTable& table) {
    if (!table.Has("viewId")) return;
    const zv_LiteNetView* view = FindView(table.ReadInt32("viewId", 0));
    if (!view || view->IsMine()) return;
    if (auto* bot = view->Object().GetComponent<INetworkedBot>()) bot->ApplyLiteNetBotSnapshot(table);
}

// One table carries many bots, with the index appended to the key: entry 2 has its view id under
// "id2". The bot gets the whole table and the index to pick out its own fields.
void zv_LiteNetRuntime::OnBotBatchEntry(const PropertyTable& table, int index) {
    const zv_LiteNetView* view = FindView(table.ReadInt32(fmt::format("id{}", index), 0));
    if (!view || view->IsMine()) return;
    if (auto* bot = view->Object().GetComponent<INetworkedBot>()) bot->ApplyLiteNetBotSnapshotBatchEntry(table, index);
}

bool zv_LiteNetRuntime::HasLocalPlayerInMatch() const {
    return _match && _match->Joined() && _match->LocalPlayer();
}

// Only answers the question; holding the spawn back and replaying it is up to the caller. A spawn
// waits when the match has started but this side's player has no body in it yet. Own spawns and
// the dedicated server never wait.
bool zv_LiteNetRuntime::ShouldDeferRemoteSpawn(int32_t ownerActor) const {
    if (!_session || ownerActor == LocalActorNumber()) return false;
    if (IsDedicatedServer() && _session->Transport.IsServer()) return false;
    if (!_session->Lobby.IsMatchStarted()) return false;
    return !HasLocalPlayerInMatch();
}

}  // namespace pelmix::shooter
