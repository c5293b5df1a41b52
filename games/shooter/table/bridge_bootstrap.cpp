/*
 * Takes one bridged match on the phone from entering the game server's room to one report of its
 * end to the manager. Start hooks the session's callbacks and spawns two tasks: RunFlow gets into
 * the room as admin or as player, and Watch follows the map and listens for the end of rounds and
 * of the match. A round's end stores a standing, which ReportResult later sends. Results and
 * cancels share _manager.MatchEndReported, so the first of them silences the rest. Stop cancels
 * the tasks and expires the weak pointers that the callbacks test.
 */
#include "games/shooter/table/bridge_bootstrap.h"

#include <algorithm>

#include "platform/log/log.h"
#include "shooter/bots/bot_host.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/properties.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/world.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/net/session.h"

namespace pelmix {

using namespace shooter;

// Puts each player who has a user id into one of the two lists. A draw has no winners, so
// everybody lands among the losers; without a room the team scores read as 0 to 0, which is a draw
// too.
BridgeResult CollectBridgeResult(const std::vector<PlayerPtr>& players, const zv_LiteNetRoom* room) {
    BridgeResult result;
    const auto userOf = [](const zv_LiteNetPlayer& player) {
        return player.CustomProperties->ReadString(ZORVBridgeKeys::UserId);
    };
    if (IsOneTeamGameMode(zv_Extensions::GetGameMode(room))) {
        // A sole leader with at least one kill is wanted. Kills of 2, 5, 3 leave atBest at 1 and
        // the second player on top; 2, 5, 5 raise it to 2, so nobody wins. With no kills at all,
        // top stays null.
        int best = 0, atBest = 0;
        const zv_LiteNetPlayer* top = nullptr;
        for (const PlayerPtr& player : players) {
            const int kills = zv_Extensions::GetKills(*player);
            if (kills > best) {
                best = kills;
                atBest = 1;
                top = player.get();
            } else if (kills == best && best > 0) {
                ++atBest;
            }
        }
        for (const PlayerPtr& player : players) {
            // The first pass counted everyone, so a sole leader without a user id still keeps the
            // others from winning, though he is in neither list himself.
            if (const std::string user = userOf(*player); !user.empty()) {
                (atBest == 1 && player.get() == top ? result.Winners : result.Losers).push_back(user);
            }
        }
        return result;
    }
    const int team1 = room ? zv_Extensions::GetRoomScore(room, Team::Team1) : 0;
    const int team2 = room ? zv_Extensions::GetRoomScore(room, Team::Team2) : 0;
    const Team winner = team1 == team2 ? Team::None : team1 > team2 ? Team::Team1 : Team::Team2;
    for (const PlayerPtr& player : players) {
        const std::string user = userOf(*player);
        if (user.empty()) continue;
        // A player with no team property can't win, whatever GetPlayerTeam would return for him.
        const bool won = winner != Team::None && player->CustomProperties->Has(PropertiesKeys::TeamKey) &&
                         zv_Extensions::GetPlayerTeam(*player) == winner;
        (won ? result.Winners : result.Losers).push_back(user);
    }
    return result;
}

// Builds the end board from the session's room, its players and this phone's bots. Sides are
// written as 1 and 2, with 0 for none, and a missing room gives scores of 0.
FinishedMatch ReadFinishedMatch(const zv_ShooterSession& session, World& world) {
    FinishedMatch match;
    const zv_LiteNetRoom* room = session.RoomState.CurrentRoom().get();
    match.OneTeam = IsOneTeamGameMode(zv_Extensions::GetGameMode(room));
    match.HasRoom = room != nullptr;
    match.Team1Score = room ? zv_Extensions::GetRoomScore(room, Team::Team1) : 0;
    match.Team2Score = room ? zv_Extensions::GetRoomScore(room, Team::Team2) : 0;
    const zv_GameData& data = GameDataOf(world);
    match.Team1Name = zv_Extensions::GetTeamName(data, Team::Team1);
    match.Team2Name = zv_Extensions::GetTeamName(data, Team::Team2);
    // The game data's colours carry their opacity last; the board takes them opaque.
    match.Team1Color = zv_Extensions::GetTeamColor(data, Team::Team1).substr(0, 7);
    match.Team2Color = zv_Extensions::GetTeamColor(data, Team::Team2).substr(0, 7);
    const auto sideOf = [](const zv_LiteNetPlayer& player) {
        if (!player.CustomProperties->Has(PropertiesKeys::TeamKey)) return 0;
        const Team team = zv_Extensions::GetPlayerTeam(player);
        return team == Team::Team1 ? 1 : team == Team::Team2 ? 2 : 0;
    };
    for (const PlayerPtr& player : session.RoomState.PlayerList()) {
        if (!player) continue;
        match.Entries.push_back({.Name = player->NickName,
                                 .UserId = player->CustomProperties->ReadString(ZORVBridgeKeys::UserId),
                                 .Team = match.OneTeam ? 0 : sideOf(*player),
                                 .Kills = zv_Extensions::GetKills(*player),
                                 .Deaths = zv_Extensions::GetDeaths(*player),
                                 .Score = zv_Extensions::GetPlayerScore(*player),
                                 .IsLocal = player->IsLocal});
        // The local side is kept even in a one-team mode, where the entries themselves carry 0.
        if (player->IsLocal) match.LocalTeam = sideOf(*player);
    }
    // The bots of the match, as this phone's book of them has their counts; none that a player replaced.
    for (const ZORVBotProperties& bot : zv_BotsHost::Of(world).Roster().BotsStatistics) {
        if (bot.GameState == BotGameState::Replaced) continue;
        const int side = bot.BotTeam == Team::Team1 ? 1 : bot.BotTeam == Team::Team2 ? 2 : 0;
        // UserId is left empty for a bot.
        match.Entries.push_back({.Name = bot.Name,
                                 .Team = match.OneTeam ? 0 : side,
                                 .Kills = bot.Kills,
                                 .Deaths = bot.Deaths,
                                 .Score = bot.Score});
    }
    // A match that the other side walked out of goes to those who stayed, as its end named them.
    if (const auto& walkedOut = world.Service<zv_MatchTimeManager>().WalkedOut()) {
        const PlayerPtr local = session.RoomState.LocalPlayer();
        // Side and Player name those who stayed, and an empty Player means that a whole side did.
        // If Team1 stayed, OthersLeft is true on a phone of side 1 and false on one of side 2. In
        // the other case the local nickname must equal the one named.
        match.OthersLeft = walkedOut->Player.empty()
                               ? match.LocalTeam != 0 && match.LocalTeam == (walkedOut->Side == Team::Team1 ? 1 : 2)
                               : local && local->NickName == walkedOut->Player;
    }
    return match;
}

// Turns the bridge's settings into a room request and fills the gaps: a time of 0 becomes 600 and
// a ping limit of 0 becomes 500, while a time of 300 is kept. A MaxPlayers of 1 is raised to 2, an
// unknown mode name becomes TDM, and a missing map name falls back to the scene's.
ZORVRoomInfo BridgeRoomInfo(const ZORVBridgeSession& session) {
    ZORVRoomInfo info;
    info.roomName = session.RoomName();
    info.sceneName = session.SceneName;
    info.mapName = session.MapName.empty() ? session.SceneName : session.MapName;
    info.gameMode = GameModeFromName(session.GameModeName).value_or(GameMode::TDM);
    info.goal = session.Goal;
    info.time = session.TimeSeconds < 1 ? 600 : session.TimeSeconds;
    info.maxPing = session.MaxPing < 1 ? 500 : session.MaxPing;
    info.maxPlayers = std::max(2, session.MaxPlayers);
    info.friendlyFire = session.FriendlyFire;
    info.withBots = session.WithBots;
    info.autoTeamSelection = session.AutoTeamSelection;
    info.roundStyle = static_cast<RoundStyle>(session.RoundStyleIndex);
    return info;
}

zv_BridgeBootstrap::zv_BridgeBootstrap(Clock& clock, Executor& executor, ZORVBridgeManager& manager)
    : _clock(clock), _manager(manager), _scope(clock, executor) {}

// While MatchEndReported is set, ReportResult and ReportCancel return at once, so it has to be
// cleared before another match can report. The tasks, the session and the world are left as they
// are; those belong to Start and Stop.
void zv_BridgeBootstrap::ResetForNewMatch() {
    _mapLoaded = false;
    _started = false;
    _othersLeft = false;
    _standing.reset();
    _manager.MatchEndReported = false;
}

void zv_BridgeBootstrap::Start(zv_ShooterSession& session, World& world) {
    // Ends an earlier run first and makes a new _alive, which the callbacks below then capture.
    // Called after them, it would expire their pointers at once.
    Stop();
    _session = &session;
    _world = &world;
    _standing.reset();
    // A client that lost its server for good leaves the match: that is a cancel.
    std::weak_ptr<bool> alive = _alive;
    // These callbacks are not taken off the session's lists again. After Stop their weak pointer
    // no longer locks, and they return before touching this object.
    session.Callbacks.ConnectionFailed.push_back([this, alive](const std::string& reason) {
        if (alive.lock()) ReportCancel(reason.c_str());
    });
    // The player left the running match by its menu: the app hears of his exit, and the way back follows the cancel.
    session.Callbacks.LeftRoom.push_back([this, alive] {
        // Leaving the room after the end was reported is no exit from a running match, so nothing
        // is passed on.
        if (!alive.lock() || _manager.MatchEndReported || !_manager.Session.IsActive) return;
        _manager.OnPlayerExited(_manager.Session.RoomId, _manager.Session.LocalUserId);
        ReportCancel("the player left the match");
    });
    _scope.Spawn(RunFlow());
    _scope.Spawn(Watch());
}

void zv_BridgeBootstrap::Stop() {
    _scope.Cancel();
    // Replacing the shared flag expires every weak pointer taken from the old one, which turns off
    // the callbacks and event handlers of the run that ends here.
    _alive = std::make_shared<bool>(true);
    _session = nullptr;
    _world = nullptr;
}

// Polls once per FrameStep. The condition is tested before the deadline, so one that already holds
// returns true without waiting, even with a limit of zero. Callers may capture their locals by
// reference, because they await the task and their frames live on until it finishes.
Task<bool> zv_BridgeBootstrap::WaitUntil(std::function<bool()> condition, Duration limit) {
    const Duration end = _clock.Now() + limit;
    while (!condition()) {
        if (_clock.Now() >= end) co_return false;
        co_await Delay(FrameStep);
    }
    co_return true;
}

Task<> zv_BridgeBootstrap::RunFlow() {
    ZORVBridgeSession& bridge = _manager.Session;
    if (!bridge.IsActive) co_return;
    const bool inRoom = bridge.IsAdmin() ? co_await AdminFlow() : co_await PlayerFlow();
    // A player's side is the server's to write, from the roster that his ticket names; his phone reads it.
    if (!inRoom) co_return ReportCancel("the game server's room was not reached in a minute");
}

// Waits until the client is registered, settles the room's config, creates the room, calls the
// players in, and then starts the match. It returns false when a needed step runs out of time or
// no config is chosen, and RunFlow turns that into a cancel.
Task<bool> zv_BridgeBootstrap::AdminFlow() {
    zv_ShooterSession& session = *_session;
    ZORVBridgeSession& bridge = _manager.Session;
    if (!co_await WaitUntil([&] { return session.Transport.IsClientRegistered(); }, GiveUpAfter)) co_return false;
    if (!bridge.HasRoomConfig) {
        Log::Info("[ZORVBridge] No room config — admin picks a map in the Create Room screen and presses Start.");
        // With nobody to ask for a config, the flow just waits for the room made by hand in the
        // Create Room screen and skips the steps below.
        if (!PickRoomConfig)
            co_return co_await WaitUntil([&] { return session.Lobby.HasJoinedLobbyRoom(); }, GiveUpAfter);
        // The answer may come after this flow has gone.
        struct Pick {
            bool Answered = false;
            std::optional<ZorvRoomConfig> Config;
        };
        // The flow and the callback each hold a share of the answer, so a late one still writes
        // into live memory.
        const auto pick = std::make_shared<Pick>();
        PickRoomConfig([pick](std::optional<ZorvRoomConfig> config) {
            pick->Answered = true;
            pick->Config = std::move(config);
        });
        // Answered is kept apart from Config so that a refusal, an answer with no config, ends the
        // wait at once instead of running to the limit.
        if (!co_await WaitUntil([&] { return pick->Answered; }, GiveUpAfter) || !pick->Config) co_return false;
        bridge.SetRoomConfig(*pick->Config);
    }
    const ZORVRoomInfo info = BridgeRoomInfo(bridge);
    Log::Info("[ZORVBridge] Admin auto-creating room '{}' map={} mode={}.", info.roomName, info.sceneName,
              bridge.GameModeName);
    session.Lobby.SetPendingClientJoin(true);
    // The room's roster goes with the create: the match server admits only its users, on their sides.
    session.Lobby.SetBridgeRoster({.Team1 = bridge.Team1, .Team2 = bridge.Team2});
    session.Lobby.RequestCreateRoom(info);
    if (!co_await WaitUntil([&] { return session.Lobby.HasJoinedLobbyRoom() && session.Lobby.IsLocalRoomHost(); },
                            GiveUpAfter)) {
        co_return false;
    }
    // Comes after the wait above because the other phones need an existing room to join.
    _manager.RaiseRequestLaunchPlayers();
    const size_t expected = bridge.Team1.size() + bridge.Team2.size() + bridge.Team3.size() + bridge.Team4.size();
    if (expected >= 2) {
        const Duration from = _clock.Now();
        // The outcome is ignored on purpose: when RosterWait runs out, the match starts with those
        // who are there. With four expected and three present it waits the full time; with all
        // four it goes on at the next poll.
        co_await WaitUntil([&] { return static_cast<size_t>(session.RoomState.GetHumanPlayerCount()) >= expected; },
                           RosterWait);
        Log::Info("[ZORV-Diag][JoinFlow] شروعِ همگام: {}/{} پلیر در اتاق (صبر {:.1f}s).",
                  session.RoomState.GetHumanPlayerCount(), expected,
                  std::chrono::duration<double>(_clock.Now() - from).count());
    }
    Log::Info("[ZORVBridge] Admin starting match now.");
    session.Lobby.RequestStartMatch();
    co_return true;
}

// Asks to join again and again until the room answers or the time is up. An attempt without a
// registered client sends nothing and only waits for the next. The deadline is tested between
// attempts, so the last one may finish somewhat after it.
Task<bool> zv_BridgeBootstrap::PlayerFlow() {
    zv_ShooterSession& session = *_session;
    const Duration end = _clock.Now() + GiveUpAfter;
    for (int attempt = 1; _clock.Now() < end; ++attempt) {
        const bool registered = session.Transport.IsClientRegistered();
        if (registered) {
            session.Lobby.SetPendingClientJoin(true);
            session.Lobby.RequestJoinRoom();
            if (co_await WaitUntil([&] { return session.Lobby.HasJoinedLobbyRoom(); }, JoinAnswerWait)) co_return true;
        }
        Log::Info("[ZORV-Diag][JoinFlow] Player join attempt {} to {}:{} (registered={}) — retrying.", attempt,
                  _manager.Session.GameHost, _manager.Session.GamePort, registered);
        co_await Delay(RetryWait);
    }
    co_return false;
}

// Frame by frame: the map's load, the match's start that takes the cover down, its finish, and a return to the menu
// before a result, which is a cancel.
Task<> zv_BridgeBootstrap::Watch() {
    auto& events = _world->Service<zv_EventHandler>();
    // A stop cancels this task, which unwinds at its next wake-up, when the world may already be gone.
    const std::weak_ptr<bool> alive = _alive;
    const auto finished = events.onMatchFinish.Add([this, alive] {
        if (alive.lock()) ReportResult();
    });
    const auto roundEnded = events.onRoundEnd.Add([this, alive] {
        if (alive.lock()) KeepStanding();
    });
    // The loop below has no exit of its own, so this destructor takes the handlers off when the
    // coroutine's frame unwinds. If Stop came first, the pointer is expired and Events is not
    // touched; handlers left behind do nothing, since they test the same pointer.
    struct Leave {
        zv_EventHandler& Events;
        decltype(finished) Finished;
        decltype(roundEnded) RoundEnded;
        std::weak_ptr<bool> Alive;
        ~Leave() {
            if (!Alive.lock()) return;
            Events.onMatchFinish.Remove(Finished);
            Events.onRoundEnd.Remove(RoundEnded);
        }
    } leave{events, finished, roundEnded, alive};
    while (true) {
        // The wait comes before _world is read: a task cancelled by Stop unwinds here and doesn't
        // reach the pointer that Stop has set to null.
        co_await Delay(FrameStep);
        World& world = *_world;
        const Level* level = CurrentLevel(world);
        const bool onMap = level && level->SceneName != _manager.zorvMenuScene;
        if (onMap && !_mapLoaded) {
            _mapLoaded = true;
            if (SceneLoaded) SceneLoaded(level->SceneName);
        }
        // _mapLoaded tells a return to the menu from the time before the map first loaded, when
        // the menu is showing as well.
        if (_mapLoaded && !onMap && !_manager.MatchEndReported) {
            Log::Info("[ZORVBridge] Returned to menu mid-match — reporting cancel to the main system.");
            ReportCancel("the match's map closed before its result");
        }
        const auto& match = world.Service<zv_GameManager>();
        // The cover goes as the start's count begins, which the player is to see count down.
        const bool counting = world.Service<zv_MatchTimeManager>().TimeState == RoomTimeState::Countdown;
        // Whichever sign comes first starts the match: the local player's spawn, the countdown or
        // the playing state. _started keeps MatchStarted from being called again in later frames.
        if (!_started && onMap && (match.LocalPlayer || counting || match.GameMatchState == MatchState::Playing)) {
            _started = true;
            if (match.LocalPlayer) {
                Log::Info("[ZORV-Diag][JoinFlow] بازیکنِ محلی spawn شد → برداشتنِ کرتین.");
            } else {
                Log::Info("[ZORV-Diag][JoinFlow] شمارشِ معکوس شروع شد → برداشتنِ کرتین.");
            }
            if (MatchStarted) MatchStarted();
        }
    }
}

// Returns true when the match clock stands finished, and false without acting when the match
// hasn't started here or its end is already reported.
bool zv_BridgeBootstrap::FinishLeftByOthers() {
    if (!_world || !_started || _manager.MatchEndReported) return false;
    _othersLeft = true;
    // A standing kept at an earlier round's end was read before the others left, so it is marked
    // here; _othersLeft marks those that KeepStanding takes later.
    if (_standing) _standing->Board.OthersLeft = true;
    auto& clock = _world->Service<zv_MatchTimeManager>();
    Log::Info("[ZORVBridge] The other side left the match, which the room gave to the rest: finishing it here.");
    // The room gave the match to the side that stayed, which is this player's: his screen names it, whatever the
    // count stood at, unless the match server's own end came first.
    if (!clock.WalkedOut()) {
        const auto& manager = _world->Service<zv_GameManager>();
        const Team side = manager.LocalTeam();
        const bool teams = side == Team::Team1 || side == Team::Team2;
        // Gives one of the two forms that ReadFinishedMatch tells apart: a side with an empty
        // Player, or no side and the local player's name.
        clock.FinishWalkedOut(
            {.Side = teams ? side : Team::None, .Player = teams ? std::string() : manager.LocalActor.Name});
    }
    return clock.IsTimeUp();
}

void zv_BridgeBootstrap::ReportCancel(const char* why) {
    if (_manager.MatchEndReported || !_manager.Session.IsActive) return;
    // Set before the manager is called, so that a room left as a consequence of the cancel isn't
    // reported a second time.
    _manager.MatchEndReported = true;
    Log::Info("[ZORVBridge] Cancelling the bridged match: {}.", why);
    _manager.OnGameCancelled(_manager.Session.RoomId);
}

// Each round's end replaces the standing before it, so the last one kept is what ReportResult
// sends.
void zv_BridgeBootstrap::KeepStanding() {
    if (!_session || !_world || _manager.MatchEndReported) return;
    _standing = Standing{
        .Board = ReadFinishedMatch(*_session, *_world),
        .Result = CollectBridgeResult(_session->RoomState.PlayerList(), _session->RoomState.CurrentRoom().get())};
    _standing->Board.OthersLeft = _standing->Board.OthersLeft || _othersLeft;
}

void zv_BridgeBootstrap::ReportResult() {
    if (_manager.MatchEndReported || !_manager.Session.IsActive || !_session || !_world) return;
    // A match that ended without a round's end has no standing yet and takes it now. This must
    // come before the flag is set, because KeepStanding returns early once it is, and the next
    // lines read _standing without a test.
    if (!_standing) KeepStanding();
    _manager.MatchEndReported = true;
    const BridgeResult& result = _standing->Result;
    Log::Info("[ZORVBridge] Match finished: {} winners, {} losers.", result.Winners.size(), result.Losers.size());
    if (Finished) Finished(_standing->Board);
    // The match server's own result, signed, is what the app server takes; the phone's count stands only without it.
    if (const auto& signedResult = _session->Lobby.SignedResult();
        signedResult && signedResult->MatchId == _manager.Session.MatchId) {
        // The match ids must agree, so a signed result kept from another match is passed over and
        // the phone's own count is sent below, without a signature.
        return _manager.OnGameFinished(_manager.Session.RoomId, signedResult->Winners, signedResult->Losers,
                                       signedResult->Signature);
    }
    _manager.OnGameFinished(_manager.Session.RoomId, result.Winners, result.Losers);
}

}  // namespace pelmix
