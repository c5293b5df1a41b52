// The bots' host of one world: its ties to the runtime and the session, the questions the bots ask of the match, its
// frame (the timers, the match's start and end, the players who come and go) and its ways of sending.
#include "shooter/bots/bot_host.h"

#include <algorithm>

#include "platform/log/log.h"
#include "shooter/bots/cover_points.h"
#include "shooter/bots/match_link.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"
#include "shooter/modes/gun_race.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/view.h"

namespace pelmix::shooter {
namespace {

// The part that puts a bot's parts on the body once its own children, the mannequin's boxes, are there.
class zv_BotParts final : public Component {
public:
    void OnCreate() override { AssembleBot(Object()); }
};

}  // namespace

// The shared cell holds the host's address. Session callbacks and mode hooks keep only a weak
// pointer to it, so they may outlive the host and still find out that it is gone.
zv_BotsHost::zv_BotsHost(World& world) : _world(world), _alive(std::make_shared<zv_BotsHost*>(this)) {}

zv_BotsHost::~zv_BotsHost() {
    Detach();
    *_alive = nullptr;
}

// The step hook and the runtime's bot side are taken back in Detach. The session callbacks stay
// where they are pushed: after Detach they still reach the host, and Authority(), false without a
// session, turns them away.
void zv_BotsHost::Attach(zv_LiteNetRuntime& runtime, zv_ShooterSession& session) {
    _runtime = &runtime;
    // A peer's book scores the bots' kills as the authority's does, from the first match on.
    _peerRoster = BotRoster(GameDataOf(_world).botsNameFormat, GameDataOf(_world).ScoreReward.ScorePerKill);
    _session = &session;
    runtime.SetBots(this);
    _world.Service<ComponentFactory>().Register(
        "zv_BotParts", [](GameObject& object, const JsonValue&) { object.AddComponent<zv_BotParts>(); });
    // The hook is registered under this host's address, the same key by which Detach removes it.
    _world.AddStepHook(this, [this](float) { Frame(); });
    auto alive = std::weak_ptr<zv_BotsHost*>(_alive);
    auto& callbacks = session.Callbacks;
    // A player may come in with no team yet. He is passed on all the same, and again by the next
    // callback once his team is set.
    callbacks.PlayerEnteredRoom.push_back([alive](const PlayerPtr& player) {
        const auto host = alive.lock();
        if (!host || !*host || !player) return;
        (*host)->OnPlayerEntered(player->NickName, zv_Extensions::GetPlayerTeam(*player));
    });
    callbacks.PlayerPropertiesUpdate.push_back([alive](const PlayerPtr& player, const PropertyTable& changed) {
        const auto host = alive.lock();
        // Other properties change too, so anything but the team key is dropped here before the
        // manager hears of it.
        if (!host || !*host || !player || !changed.Has(Keys::TeamKey)) return;
        const Team team = zv_Extensions::GetPlayerTeam(*player);
        if (team != Team::None) (*host)->OnPlayerEntered(player->NickName, team);
    });
    InstallModeHooks();
}

// The hooks live in services of the world, not in the host, so each call looks the host up again.
// With the host gone they answer with an empty list, "None" with 0 kills, or do nothing.
void zv_BotsHost::InstallModeHooks() {
    auto alive = std::weak_ptr<zv_BotsHost*>(_alive);
    auto host = [alive]() -> zv_BotsHost* {
        const auto held = alive.lock();
        return held ? *held : nullptr;
    };
    auto& rounds = _world.Service<zv_RoundBots>();
    rounds.List = [host] {
        zv_BotsHost* bots = host();
        return bots ? bots->RoundBots() : std::vector<zv_RoundBot>{};
    };
    rounds.ReviveInPlace = [host] {
        if (zv_BotsHost* bots = host()) bots->ReviveAllInPlace();
    };
    auto& race = _world.Service<zv_GunRaceBots>();
    race.BestBot = [host]() -> std::pair<std::string, int32_t> {
        zv_BotsHost* bots = host();
        if (!bots || bots->Roster().BotsStatistics.empty()) return {"None", 0};
        const ZORVBotProperties* best = nullptr;
        for (const ZORVBotProperties& record : bots->Roster().BotsStatistics) {
            // Only a strictly higher count replaces the leader, so a tie stays with the earlier
            // record: kills of 3, 5 and 5 give the second bot.
            if (!best || record.Kills > best->Kills) best = &record;
        }
        return {best->Name, best->Kills};
    };
    race.SetBotWeapon = [host](const std::string& name, int32_t gunId) {
        zv_BotsHost* bots = host();
        zv_AIShooterAgent* bot = bots ? bots->FindBotByName(name) : nullptr;
        // An unknown name and a dead bot are both passed over without a word to the caller.
        if (bot && !bot->isDeath) bots->SyncBotWeapon(*bot, gunId);
    };
}

// A cleared _runtime marks the host as detached, so a call by hand followed by the destructor's
// own does its work once.
void zv_BotsHost::Detach() {
    if (!_runtime) return;
    _world.RemoveStepHooks(this);
    _runtime->SetBots(nullptr);
    _runtime = nullptr;
    _session = nullptr;
}

// False before Attach and after Detach, which makes every method guarded by it do nothing while
// there is no session.
bool zv_BotsHost::Authority() const {
    return _session && _session->Transport.IsServer();
}

bool zv_BotsHost::DedicatedServer() const {
    return _session && _session->Settings.DedicatedServer;
}

int32_t zv_BotsHost::LocalActor() const {
    return _session ? _session->RoomState.LocalActorNumber() : 0;
}

bool zv_BotsHost::OneTeamMode() const {
    return _session && zv_Extensions::IsOneTeamModeForCurrentRoom(_session->Network);
}

bool zv_BotsHost::FriendlyFire() const {
    return match_link::Room(_world).FriendlyFire;
}

bool zv_BotsHost::GameStarted() const {
    return match_link::TimeStarted(_world);
}

bool zv_BotsHost::TimeUp() const {
    return match_link::TimeUp(_world);
}

Team zv_BotsHost::LocalTeam() const {
    if (!_session || DedicatedServer()) return Team::None;
    const PlayerPtr local = _session->Network.LocalPlayer();
    return local ? zv_Extensions::GetPlayerTeam(*local) : Team::None;
}

// The list is gathered afresh from the runtime's views at each call and holds raw pointers. Use it
// at once and do not keep it over a frame. Dead bots whose bodies still stand are in it, so
// callers that need a live one check isDeath.
std::vector<zv_AIShooterAgent*> zv_BotsHost::Bots() const {
    std::vector<zv_AIShooterAgent*> bots;
    if (!_runtime) return bots;
    for (zv_LiteNetView* view : _runtime->Views()) {
        if (auto* bot = view->Object().GetComponent<zv_AIShooterAgent>(); bot && !view->Object().IsBeingDestroyed()) {
            bots.push_back(bot);
        }
    }
    return bots;
}

zv_AIShooterAgent* zv_BotsHost::FindBot(int32_t viewId) const {
    GameObject* object = ObjectOf(viewId);
    return object ? object->GetComponent<zv_AIShooterAgent>() : nullptr;
}

zv_AIShooterAgent* zv_BotsHost::FindBotByName(const std::string& name) const {
    for (zv_AIShooterAgent* bot : Bots()) {
        if (bot->AIName == name) return bot;
    }
    return nullptr;
}

// View ids start at 1, so the -1 that ViewIdOf gives for an object without a view finds nothing
// here. A body already on its way out counts as gone.
GameObject* zv_BotsHost::ObjectOf(int32_t viewId) const {
    if (!_runtime || viewId < 1) return nullptr;
    zv_LiteNetView* view = _runtime->FindView(viewId);
    return view && !view->Object().IsBeingDestroyed() ? &view->Object() : nullptr;
}

int32_t zv_BotsHost::ViewIdOf(const GameObject& object) const {
    const auto* view = const_cast<GameObject&>(object).GetComponent<zv_LiteNetView>();
    return view ? view->ViewID : -1;
}

// One list serves all the bots and leaves no asker out. A body must pass three tests: it is not
// being destroyed, its name lacks the "(die)" mark, and its hit boxes lead to a health manager
// that is alive. A body without hit boxes is no target.
std::vector<GameObject*> zv_BotsHost::Targets() const {
    std::vector<GameObject*> targets;
    if (!_runtime) return targets;
    for (zv_LiteNetView* view : _runtime->Views()) {
        GameObject& object = view->Object();
        if (object.IsBeingDestroyed() || object.Name().find("(die)") != std::string::npos) continue;
        auto* boxes = object.GetComponentInChildren<zv_HitBoxManager>();
        if (!boxes || !boxes->healthManager || !boxes->healthManager->IsAlive()) continue;
        targets.push_back(&object);
    }
    return targets;
}

void zv_BotsHost::Send(uint8_t code, const PropertyTable& table) {
    if (_session) _session->Transport.SendEvent(code, table, Delivery::Reliable);
}

void zv_BotsHost::SendOthers(uint8_t code, const PropertyTable& table) {
    if (!_session) return;
    if (Authority()) {
        _session->Transport.SendEventToOthers(code, table, 0, Delivery::Reliable);
    } else {
        _session->Transport.SendEvent(code, &table, Delivery::Reliable);
    }
}

void zv_BotsHost::SendToActor(uint8_t code, const PropertyTable& table, int32_t actor) {
    if (_session) _session->Transport.SendEventToActor(code, table, actor, Delivery::Reliable);
}

// Runs once per world step, and its order matters: due timers first, then the match's end, then
// its start, then the work of a running match. A timer due in the frame where the scene closes
// therefore still finds the manager.
void zv_BotsHost::Frame() {
    const double now = _world.Time().Time;
    // The due timers in the order they were set.
    std::vector<Timer> due;
    // Due timers are moved out before any of them runs, because their work may call After, which
    // pushes into this same vector and would upset the walk. A timer set by such work waits for
    // the next frame, even with a delay of 0.
    for (auto it = _timers.begin(); it != _timers.end();) {
        if (it->At <= now) {
            due.push_back(std::move(*it));
            it = _timers.erase(it);
        } else {
            ++it;
        }
    }
    // The due time decides first and the order number only breaks ties, which std::sort alone
    // would not keep in place. Due times 12.5 (number 3), 12.0 (number 4) and 12.5 (number 5) run
    // as 4, 3, 5.
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.At != b.At ? a.At < b.At : a.Order < b.Order; });
    for (Timer& timer : due) timer.Work();

    const bool scene = match_link::SceneOpen(_world);
    // On a peer too, _matchRunning still holds the last frame's value here, so a scene that has
    // just closed clears the peer's state as well.
    if (!scene && _matchRunning) EndMatch();
    // The name plates follow the local player's team wherever one plays: a client or a listen host.
    if (scene && !DedicatedServer()) {
        for (zv_AIShooterAgent* bot : Bots()) bot->CheckNamePlate();
    }
    if (Authority()) {
        // One start for each open scene: on the authority _matchRunning falls again only through
        // EndMatch, when the scene closes.
        if (scene && !_matchRunning && GameStarted()) StartMatch();
        if (_matchRunning) {
            // Comes before the targets are gathered, since a player who enters or leaves can
            // change which bots have bodies.
            WatchPlayers();
            // A player's body that comes or goes is in the bots' lists at once, not at the next bot's spawn or death.
            if (auto targets = Targets(); targets != _targets) {
                // The vectors are compared by pointer and by order, so a mere change of order in
                // the views also refreshes the lists.
                _targets = std::move(targets);
                for (zv_AIShooterAgent* bot : Bots()) bot->UpdateTargetList();
                // The names are joined only with diagnostics on, to spare the string work
                // otherwise.
                if (zv_LiteNetDiagnostics::Enabled) {
                    std::string names;
                    for (const GameObject* target : _targets) names += (names.empty() ? "" : ",") + target->Name();
                    zv_LiteNetDiagnostics::LogBotTargets("UpdateTargetList", static_cast<int>(_runtime->Views().size()),
                                                         static_cast<int>(_targets.size()), names);
                }
            }
            // A target that fell is let go at once, long before its body goes.
            for (zv_AIShooterAgent* bot : Bots()) bot->CheckTargets();
            RecordBotPoses();
            if (ListenHost()) {
                match_link::EquipLocalPlayerHitBoxes(_world);
                CreditLocalDeath();
            }
            // Every 5 s of play each live bot is put back on its walk: enabled, going, on the mesh.
            if (now >= _nextUpkeepAt && match_link::Playing(_world)) {
                // Counted from now and not from the missed time, so a long pause brings no burst:
                // an upkeep due at 5 s but done at 12.3 s comes next at 17.3 s. While play is
                // halted the old time stays past due, and the first frame of play does the upkeep.
                _nextUpkeepAt = now + UpkeepSeconds;
                for (zv_AIShooterAgent* bot : Bots()) bot->EnsureLiteNetAgentReady();
            }
        }
        _diagnostics.Tick(now, true, false, {});
    } else if (_session) {
        // A peer's book has the room's places, as the authority's does, before the first snapshot comes.
        if (const zv_LiteNetRoom* room = _session->RoomState.CurrentRoom().get()) {
            // Set anew each frame, because EndMatch replaces the book with a fresh one that has
            // neither value.
            _peerRoster.NumberOfBots = room->MaxPlayers;
            _peerRoster.OneTeamMode = OneTeamMode();
        }
        // A peer never goes through StartMatch. Its flag just follows the scene, _manager stays
        // null, and Roster() answers from _peerRoster.
        _matchRunning = scene;
        // A room without bots has no bots' states to ask for.
        const bool inPlay = scene && match_link::Playing(_world) && match_link::Room(_world).WithBots;
        _diagnostics.Tick(now, false, inPlay, [this] { Send(EventCode::BotResyncRequestEvent, {}); });
    }
}

// The cover points and the players' list must be ready before FirstSpawn, which reaches back into
// this host through the IBotMatch calls.
void zv_BotsHost::StartMatch() {
    _matchRunning = true;
    _nextUpkeepAt = _world.Time().Time + UpkeepSeconds;
    const zv_GameData& data = GameDataOf(_world);
    const MatchRoomFacts room = match_link::Room(_world);
    const zv_LiteNetRoom* current = _session ? _session->RoomState.CurrentRoom().get() : nullptr;
    // Null when the game data has no entry for the room's mode. The mode then forbids nothing:
    // bots depend on the room and the server alone, and respawns do not wait for the round's end.
    const GameModeSettings* mode = zv_Extensions::GetModeInfo(data, room.Mode);
    _world.Service<zv_AICovertPointManager>().Load(_runtime ? _runtime->ActiveSceneName() : std::string());
    BotMatchSettings settings{
        .Places = current ? current->MaxPlayers : room.MaxPlayers,
        .OneTeamMode = OneTeamMode(),
        // A mode that plays no bots gets none, whatever its room asked for.
        .BotsActive = room.WithBots && ServerAllowsBots && (!mode || mode->supportBots),
        .NameFormat = data.botsNameFormat,
        .RespawnTime = data.PlayerRespawnTime,
        .RespawnAtRoundOnly = mode && mode->onPlayerDie == PlayerDeathSpawn::SpawnAfterRoundFinish,
        .ScorePerKill = data.ScoreReward.ScorePerKill};
    _manager = std::make_unique<zv_AIMananger>(*this, _world.Chance(), settings);
    // Filled before the first spawn because WatchPlayers runs later in this very frame. With an
    // empty list it would take every seated player for a newcomer and report him to the manager
    // again.
    _players = SeatedPlayers();
    std::vector<BotRoster::Seated> seated;
    for (const auto& [actor, player] : _players) seated.push_back(player);
    Log::Info("[AIManager] Match started: places={} bots={} oneTeam={}", settings.Places, settings.BotsActive,
              settings.OneTeamMode);
    _manager->FirstSpawn(seated);
    zv_LiteNetDiagnostics::LogBotSpawn("FirstSpawn", settings.BotsActive, Authority(), true,
                                       static_cast<int>(Bots().size()));
    // Refreshed once the whole first spawn is done. A refresh in the middle of it would come
    // before the later bots have bodies.
    for (zv_AIShooterAgent* bot : Bots()) bot->UpdateTargetList();
}

// Keyed by actor number, so a listen host's own entry replaces one already there instead of
// seating him twice.
std::map<int32_t, BotRoster::Seated> zv_BotsHost::SeatedPlayers() const {
    std::map<int32_t, BotRoster::Seated> seated;
    if (!_session) return seated;
    for (const PlayerPtr& player : _session->RoomState.PlayerList()) {
        // The dedicated server's simulation player holds no seat, and counting him would cost the
        // match a place.
        if (_runtime && _runtime->IsDedicatedSimulationPlayer(player)) continue;
        seated[player->ActorNumber] = {player->NickName, zv_Extensions::GetPlayerTeam(*player)};
    }
    // The room's list leaves out the serving actor: on a listen host he is its own player.
    if (const PlayerPtr local = _session->Network.LocalPlayer(); local && ListenHost()) {
        seated[local->ActorNumber] = {local->NickName, zv_Extensions::GetPlayerTeam(*local)};
    }
    return seated;
}

// Compares this frame's players with the last frame's. If actor 2 had no team and actor 3 had one,
// and now actor 2 has a team, 3 is gone and 4 is new, then 3 leaves first, and after him 2 and 4
// enter. The leavers go first so that their places are open to those who come.
void zv_BotsHost::WatchPlayers() {
    if (!_session) return;
    const std::map<int32_t, BotRoster::Seated> now = SeatedPlayers();
    // The new list is stored before any handler runs, so each change is reported in one frame
    // only.
    const auto before = std::exchange(_players, now);
    for (const auto& [actor, seated] : before) {
        if (!now.contains(actor)) OnPlayerLeft(seated.Nick, seated.PlayerTeam);
    }
    // A newcomer gets the book, and takes a bot's place once he has a team; so does a listen host's own player,
    // whose team comes after the bots' first spawn and raises no callback of the room's.
    for (const auto& [actor, seated] : now) {
        // A player can reach the manager by this path and by the session's callbacks, with the
        // same name and team, so OnPlayerEnter has to bear being told twice.
        const auto was = before.find(actor);
        if (was == before.end()) {
            OnPlayerEntered(seated.Nick, seated.PlayerTeam);
        } else if (was->second.PlayerTeam != seated.PlayerTeam && seated.PlayerTeam != Team::None) {
            OnPlayerEntered(seated.Nick, seated.PlayerTeam);
        }
    }
}

// Everything tied to the match goes at once. Pending timers must go with the manager, since their
// work may refer to it, and the body and target maps hold raw pointers that do not outlast the
// scene.
void zv_BotsHost::EndMatch() {
    _matchRunning = false;
    _manager.reset();
    _bodies.clear();
    _poses.clear();
    _timers.clear();
    _lastBotDamage.clear();
    _targets.clear();
    _players.clear();
    _peerRoster = BotRoster(GameDataOf(_world).botsNameFormat, GameDataOf(_world).ScoreReward.ScorePerKill);
}

// Before the match starts there is no manager and the call is dropped. Nothing is lost by it, as
// StartMatch seats whoever is in the room by then.
void zv_BotsHost::OnPlayerEntered(const std::string& nick, Team team) {
    if (!Authority() || !_manager || nick.empty()) return;
    // SeatedPlayers already leaves the simulation player out, but the session's callbacks come
    // here directly, so the name is tested again.
    if (_runtime && _runtime->IsDedicatedSimulationName(nick)) return;
    _manager->OnPlayerEnter(nick, team);
    for (zv_AIShooterAgent* bot : Bots()) bot->UpdateTargetList();
}

void zv_BotsHost::OnPlayerLeft(const std::string& nick, Team team) {
    if (!Authority() || !_manager) return;
    _lastBotDamage.clear();
    _manager->OnPlayerLeft(nick, team);
    for (zv_AIShooterAgent* bot : Bots()) bot->UpdateTargetList();
}

// The due time is absolute, in the world's time. A delay of 0 or less falls due at the next scan
// in Frame, and whatever still waits when the match ends is dropped unrun.
void zv_BotsHost::After(double seconds, std::function<void()> work) {
    _timers.push_back({_world.Time().Time + seconds, _timerOrder++, std::move(work)});
}

void InstallBots(World& world, zv_LiteNetRuntime& runtime, zv_ShooterSession& session) {
    zv_BotsHost::Of(world).Attach(runtime, session);
}

}  // namespace pelmix::shooter
