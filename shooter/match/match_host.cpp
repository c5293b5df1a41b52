/*
 * Runs one match at a time on a world and routes the network layer's calls to it.
 * zv_MatchHost::Begin replaces the per-match services, builds the object that ticks, picks a game
 * mode and then starts the clock, while End takes all this down and may be called at any time.
 * zv_MatchWorld stands in front of an inner world: it offers events and requests to the host first
 * and passes on those that the host does not take. Its LoadScene chooses by scene name between
 * beginning a match and ending one. Before Attach and after Detach there is no host, and calls go
 * to the inner world alone.
 */
#include "shooter/match/match_host.h"

#include "platform/log/log.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/match_facade.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/match/capture_flag.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_players.h"
#include "shooter/match/room_camera.h"
#include "shooter/match/room_chat.h"
#include "shooter/match/room_menu.h"
#include "shooter/match/room_settings.h"
#include "shooter/match/score_panels.h"
#include "shooter/match/spawn_points.h"
#include "shooter/match/team_deathmatch.h"
#include "shooter/match/waiting_room.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {
namespace {

// A fresh service for each match.
template <class T>
T& Renew(World& world) {
    // A reference taken earlier from Service<T>() belongs to the replaced instance, so callers use
    // the one returned here or ask the world again.
    world.SetService(std::make_shared<T>(world));
    return world.Service<T>();
}

// Writes into the current zv_RoomCamera, so it has to run after that service is renewed. A scene
// without level data leaves the new camera with the poses it was made with.
void ReadCameraPoses(World& world, const std::string& sceneName) {
    const JsonValue* level = world.Service<Resources>().Json("levels/" + sceneName);
    if (!level) return;
    const JsonValue& preview = (*level)["roomCamera"];
    const JsonValue& spectator = (*level)["spectatorCamera"];
    world.Service<zv_RoomCamera>().SetPoses(ReadVec3(preview["position"]), ReadVec3(preview["rotation"]),
                                            ReadVec3(spectator["position"]), ReadVec3(spectator["rotation"]));
}

}  // namespace

// The session's hooks are added once for the host's whole life, not for each match, so each of
// them tests `_inMatch` before it touches a service.
zv_MatchHost::zv_MatchHost(World& world, zv_ShooterSession& session, zv_LiteNetRuntime* runtime)
    : _world(world), _session(session), _runtime(runtime), _alive(std::make_shared<zv_MatchHost*>(this)) {
    // Both links are made once here, lent out by each Begin and taken back by each End. Without a
    // runtime they stay null, and those steps are skipped.
    if (_runtime) {
        _playerLink = std::make_shared<zv_MatchPlayerLink>(world);
        _runtimeLink = std::make_unique<zv_MatchRuntimeLink>(world, *this);
    }
    MatchContextOf(world).Session = &session;
    // The hooks hold a weak pointer to a shared cell that holds the host's address. They give up
    // when the cell is gone, and also when the destructor has set the address in it to null while
    // a hook still has it locked.
    auto alive = std::weak_ptr<zv_MatchHost*>(_alive);
    // A listen host's own player asks the match as a client's requests reach it through the relay.
    MatchContextOf(world).TakeRequest = [alive](uint8_t code, const PropertyTable& table, int32_t sender) {
        const auto host = alive.lock();
        return host && *host && (*host)->TakeClientMatchEvent(code, table, sender);
    };
    auto& callbacks = session.Callbacks;
    callbacks.RoomPropertiesUpdate.push_back([alive](const PropertyTable& changed) {
        const auto host = alive.lock();
        if (!host || !*host || !(*host)->_inMatch) return;
        World& world = (*host)->_world;
        // The clock takes the change before the mode does, so a mode that looks at the clock in
        // its own handler finds it already told.
        world.Service<zv_MatchTimeManager>().OnRoomPropertiesUpdate(changed);
        if (auto* mode = world.Service<zv_GameManager>().GameModeLogic) mode->OnRoomPropertiesUpdate(changed);
    });
    callbacks.PlayerPropertiesUpdate.push_back([alive](const PlayerPtr& player, const PropertyTable& changed) {
        const auto host = alive.lock();
        if (!host || !*host || !(*host)->_inMatch) return;
        auto& manager = (*host)->_world.Service<zv_GameManager>();
        if (manager.GameModeLogic) manager.GameModeLogic->OnPlayerPropertiesUpdate(player, changed);
        // Other property changes skip this check; for a team change it runs after the mode has
        // handled the change.
        if (changed.Has(Keys::TeamKey)) manager.CheckPlayersInMatch();
    });
    callbacks.PlayerEnteredRoom.push_back([alive](const PlayerPtr& player) {
        const auto host = alive.lock();
        if (!host || !*host || !(*host)->_inMatch) return;
        auto& manager = (*host)->_world.Service<zv_GameManager>();
        if (manager.GameModeLogic) manager.GameModeLogic->OnOtherPlayerEnter(player);
        manager.CheckPlayersInMatch();
    });
    callbacks.PlayerLeftRoom.push_back([alive](const PlayerPtr& player) {
        const auto host = alive.lock();
        if (!host || !*host || !(*host)->_inMatch) return;
        auto& manager = (*host)->_world.Service<zv_GameManager>();
        if (manager.GameModeLogic) manager.GameModeLogic->OnOtherPlayerLeave(player);
    });
}

// End still uses the world and the session, so both must outlive the host. Only after it is the
// address in `_alive` cleared, which turns the hooks left in the session's lists into no-ops.
zv_MatchHost::~zv_MatchHost() {
    End();
    *_alive = nullptr;
    // The context is cleared only while it still names this host's session: if another host has
    // put its own session there since, that one stays in place.
    if (MatchContextOf(_world).Session == &_session) {
        MatchContextOf(_world).Session = nullptr;
        MatchContextOf(_world).TakeRequest = nullptr;
    }
}

// Ends a running match first, so when the level cannot be loaded the old match is gone too, and
// the host is left with `_inMatch` false.
bool zv_MatchHost::Begin(const std::string& sceneName, Level* loaded) {
    End();
    Renew<zv_SpawnPointManager>(_world);
    Level* level = loaded ? loaded : zv_UtilityHelper::LoadLevel(_world, sceneName);
    if (!level) return false;
    _scene = level->Scene;
    // A level handed in belongs to whoever loaded it. End unloads the scene only when this flag
    // says that the host loaded it itself.
    _ownsScene = loaded == nullptr;
    CreateSpawnPoints(_world, *level);
    auto& newManager = Renew<zv_GameManager>(_world);
    // The runtime's port goes in first, then the caller's own replaces it as a whole, not field by
    // field, if it has an Instantiate.
    if (_runtime) ConnectPlayerPort(newManager, *_runtime);
    if (PlayerPort.Instantiate) newManager.PlayerPort = PlayerPort;
    Renew<zv_MatchTimeManager>(_world);
    Renew<zv_RoomSettings>(_world);
    // The feed's icons (the vehicles' and the kill streaks') are the HUD's, given once: a new match keeps them.
    std::vector<CustomIcons> icons = std::move(_world.Service<zv_KillFeed>().customIcons);
    // The icons were moved out of the old feed before this call replaces it; in the other order
    // they would be lost with it.
    Renew<zv_KillFeed>(_world).customIcons = std::move(icons);
    Renew<zv_RoomCamera>(_world);
    // A match begins with the cursor held for play, as a window's first one does: neither the pointer that the last
    // one's pause menu freed as the player left by it, nor its chat's focus, keeps his keys from his body, his gun and
    // his talk.
    _world.Service<InputGate>() = InputGate{};
    _world.Service<Input>().SetCursorLocked(true);
    Renew<zv_TeamDeathMatchUI>(_world);
    Renew<zv_CaptureOfFlagUI>(_world);
    ReadCameraPoses(_world, sceneName);
    _world.Service<zv_ZORV>().LocalPlayer.ViewID = -1;

    // The match's own object belongs to no level: a scene loaded again under it (a return into the running match)
    // leaves it to the match, which ends it.
    _root = &_world.CreateObject("Match");
    _world.MoveToScene(*_root, 0);
    auto& context = MatchContextOf(_world);
    context.Session = &_session;
    context.Driver = &_root->AddComponent<zv_MatchDriver>();
    // A server gets neither, so Chat() and Menu() return null there. On a client both are
    // components of `_root` and go when it is destroyed.
    if (!_world.IsServer()) {
        _chat = &_root->AddComponent<zv_RoomChat>();
        _menu = &_root->AddComponent<zv_RoomMenu>();
    }
    // Set before the wiring, so that an event which arrives during the rest of Begin reaches the
    // new services. `_mode` may still be null then, which is why the handlers test it as well.
    _inMatch = true;
    ++_matches;
    Wire();

    auto& manager = _world.Service<zv_GameManager>();
    auto& clock = _world.Service<zv_MatchTimeManager>();
    manager.Subscribe();
    // The room settings must begin before CurrentGameMode() is read, since that answer decides
    // which mode is made below.
    _world.Service<zv_RoomSettings>().Begin();
    const GameMode roomMode = _world.Service<zv_RoomSettings>().CurrentGameMode();
    if (context.HasNetwork()) {
        const auto room = context.Session->RoomState.CurrentRoom();
        const bool bots = room && ReadRoomBool(room->CustomProperties->Find(Keys::WithBotsKey));
        zv_LiteNetDiagnostics::LogResolvedGameMode("BeginMatch", roomMode, IsOneTeamGameMode(roomMode), bots);
    }
    const auto& makers = _world.Service<zv_GameModeMakers>().Makers;
    // A registered maker is looked up first, so one registered for CTF takes the place of the
    // built-in mode.
    if (const auto maker = makers.find(roomMode); maker != makers.end()) {
        auto mode = maker->second(_world);
        // The maker's mode is kept only if it has already made itself the manager's GameModeLogic.
        // Otherwise `mode` is destroyed at the end of this block and the match has no mode.
        if (mode && manager.GameModeLogic == mode.get()) _mode = std::move(mode);
    } else if (roomMode == GameMode::CTF) {
        auto mode = std::make_unique<zv_CaptureOfFlag>(_world);
        mode->TryRegister();
        if (mode->isActive) _mode = std::move(mode);
    } else {
        // Every mode that has no maker and is not CTF comes here. TryRegister decides whether the
        // object fits, and `registered` tells whether to keep it.
        auto mode = std::make_unique<zv_TeamDeathMatch>(_world);
        mode->TryRegister();
        if (mode->registered) _mode = std::move(mode);
    }
    // The match goes on without a mode, so code that uses `_mode` has to test it.
    if (!_mode) Log::Warning("No Game Mode has been assigned yet!");
    // The parts are made after the mode, so a maker can already find it. A maker that returns null
    // simply adds no part to this match.
    for (const auto& make : _world.Service<zv_GameModeMakers>().Parts) {
        if (auto part = make(_world)) _parts.push_back(std::move(part));
    }
    // The driver calls this ahead of its due delayed calls: the clock moves first, then the mode
    // and the parts see the new time. Capturing `this` holds because the driver sits on `_root`,
    // which End destroys before the host goes.
    context.Driver->EachFrame = [this] {
        _world.Service<zv_MatchTimeManager>().OnUpdate();
        if (_mode) _mode->OnLateFrame();
        for (auto& part : _parts) part->OnLateFrame();
        if (!_world.IsServer() && !_world.Service<zv_GameManager>().LocalPlayer) MoveRoomCamera();
    };
    // The time left was noted before the scene was there, so the wait is taken off: 300 noted at
    // network time 1000 and used at 1004.5 gives 295.5. The exchange empties the value, or the
    // next match would start from it too. It is applied before clock.Begin(), so the clock starts
    // with it.
    if (_pendingRemaining) {
        PropertyTable time;
        const double waited = _session.Network.Time() - _pendingRemainingAt;
        time.Set("remaining", static_cast<float>(*std::exchange(_pendingRemaining, std::nullopt) - waited));
        clock.ApplyLiteNetStartTime(time);
    }
    clock.Begin();
    Log::Info("[Match] Game Started, Master: {} State: {} TimeState: {}", context.IsAuthority(),
              static_cast<int>(manager.GameMatchState), static_cast<int>(clock.TimeState));
    if (_runtime) {
        // From now on the players ask this match, and the runtime hands its scene's calls to it (a client coming
        // back into a running match spawns here).
        _world.Service<PlayerMatchSlot>().Match = _playerLink;
        _runtime->SetMatch(_runtimeLink.get());
    }
    return true;
}

// Runs from EachFrame on a client for as long as the manager has no local player, and sets the
// camera active again on each such frame.
void zv_MatchHost::MoveRoomCamera() {
    auto& camera = _world.Service<zv_RoomCamera>();
    camera.SetActive(true);
    auto& keys = _world.Service<Input>();
    auto& input = _world.Service<zv_GameInput>();
    // Q climbs and E sinks; with both held Q wins, as it is tested first.
    const float climb = keys.Held(KeyCode::Q) ? 1.f : keys.Held(KeyCode::E) ? -1.f : 0.f;
    // A spectator's jump frees the pointer or holds it again.
    if (camera.GetCameraMode() == CameraMode::Spectator && input.Jump(GameInputType::Down)) {
        // The lock is flipped first and then read back into InputGate, so that the gate and the
        // real cursor state agree.
        keys.SetCursorLocked(!keys.CursorLocked());
        _world.Service<InputGate>().isCursorLocked = keys.CursorLocked();
    }
    camera.Update(_world.Time().DeltaTime, input.MouseX(), input.MouseY(), input.Horizontal(), input.Vertical(), climb,
                  keys.Held(KeyCode::LeftShift), keys.Held(KeyCode::LeftControl));
}

// Hooks that last for one match. They capture `this` without the `_alive` test, so each one set
// here needs its counterpart in Unwire.
void zv_MatchHost::Wire() {
    auto& network = _session.Network;
    _callbacks.push_back(network.AddCallback(EventCode::CountdownEvent, [this](const PropertyTable& table) {
        _world.Service<zv_MatchTimeManager>().OnLiteNetCountdownEvent(table);
    }));
    // This is a single slot and not a list: setting it replaces what was there, and Unwire empties
    // it.
    network.KillFeed = [this](const PropertyTable& table) { _world.Service<zv_KillFeed>().OnMessageReceive(table); };
    // A client goes back to the lobby when its match has finished.
    _matchFinish = _world.Service<zv_EventHandler>().onMatchFinish.Add([this] {
        if (!_session.Transport.IsServer()) _session.Network.LeaveRoom();
    });
}

void zv_MatchHost::Unwire() {
    for (const auto id : _callbacks) _session.Network.RemoveCallback(id);
    _callbacks.clear();
    _session.Network.KillFeed = nullptr;
    _world.Service<zv_EventHandler>().onMatchFinish.Remove(_matchFinish);
}

// Begin, the destructor and the lobby paths all call this, so a second call must do nothing.
// `_inMatch` falls first, so that events raised by the teardown find the match already over.
void zv_MatchHost::End() {
    if (!_inMatch) return;
    _inMatch = false;
    if (_runtime) {
        _runtime->SetMatch(nullptr);
        auto& slot = _world.Service<PlayerMatchSlot>();
        // The slot is emptied only if it still holds this host's link; a link that someone else
        // has put there is kept.
        if (slot.Match == _playerLink) slot.Match.reset();
    }
    Unwire();
    _world.Service<zv_GameManager>().Unsubscribe();
    auto& context = MatchContextOf(_world);
    // The driver is a component of `_root`, so the context lets go of it before that object is
    // destroyed. The mode and the parts therefore end without a driver in the context and cannot
    // schedule or cancel calls through it.
    context.Driver = nullptr;
    _chat = nullptr;
    _menu = nullptr;
    if (_mode) _mode->End();
    _mode.reset();
    for (auto& part : _parts) part->End();
    _parts.clear();
    // Takes the driver with its pending delayed calls, and on a client the chat and the menu,
    // whose pointers were cleared above.
    if (_root) _world.DestroyImmediate(*_root);
    _root = nullptr;
    if (_scene && _ownsScene) _world.UnloadScene(_scene);
    _scene = 0;
    // Nothing of this match is left for the next one (the input gate is renewed as the next begins).
    Renew<zv_GameManager>(_world);
    Renew<zv_MatchTimeManager>(_world);
    Renew<zv_SpawnPointManager>(_world);
    Log::Info("[Match] Match scene closed.");
}

// True means that the event is used up: zv_MatchWorld then shows it neither to the inner world nor
// to `Others`. The match's own codes return true even between matches, so they are dropped there,
// not passed on. The parts see each event during a match but cannot stop it.
bool zv_MatchHost::OnWorldEvent(uint8_t code, const PropertyTable& table) {
    if (_inMatch) {
        for (auto& part : _parts) part->OnWorldEvent(code, table);
    }
    switch (code) {
        case EventCode::MatchStateEvent:
            if (_inMatch) _world.Service<zv_GameManager>().OnMatchStateEvent(table);
            return true;
        case EventCode::MatchStartTimeEvent:
            if (_inMatch) {
                _world.Service<zv_MatchTimeManager>().ApplyLiteNetStartTime(table);
            } else if (const auto remaining = table.ReadFloat("remaining"); remaining && !table.Has(SenderActorKey)) {
                _pendingRemaining = *remaining;
                _pendingRemainingAt = _session.Network.Time();
            }
            return true;
        case EventCode::MatchEndEvent:
            if (_inMatch) _world.Service<zv_MatchTimeManager>().OnMatchEndEvent(table);
            return true;
        case EventCode::PlayerSnapshotEvent:
            // The poses go on to the players' copies; the match keeps where each actor stands.
            if (_inMatch) _world.Service<zv_GameManager>().OnPlayerSnapshot(table);
            return false;
        case EventCode::MatchGoalRequestEvent:
            // The static_cast rests on Mode(): an object that reports TDM has to be a
            // zv_TeamDeathMatch, whoever made it.
            if (_inMatch && _mode && _mode->Mode() == GameMode::TDM) {
                static_cast<zv_TeamDeathMatch&>(*_mode).TryFinishAuthoritativeMatch();
            }
            return true;
        default: return false;
    }
}

// The parts are asked in the order they were made, and the first to return true ends the search.
// False lets zv_MatchWorld offer the request to the inner world.
bool zv_MatchHost::TakeClientMatchEvent(uint8_t code, const PropertyTable& table, int32_t sender) {
    if (!_inMatch) return false;
    for (auto& part : _parts) {
        if (part->OnClientRequest(code, table, sender)) return true;
    }
    if (!_mode) return false;
    auto* flags = dynamic_cast<zv_CaptureOfFlag*>(_mode.get());
    // For a flag request the answer of OnFlagRequest is final, and the general OnClientRequest is
    // not tried after it.
    if (flags && code == EventCode::CaptureOfFlagMode) return flags->OnFlagRequest(table, sender);
    return _mode->OnClientRequest(code, table, sender);
}

void zv_MatchHost::OnRestored() {
    if (_inMatch && _mode) _mode->RequestResyncAfterReconnect();
}

void zv_MatchHost::OnPlayerDisconnected(int32_t actor) {
    if (_inMatch && _mode) _mode->OnPlayerDisconnectedDuringMatch(actor);
}

void zv_MatchHost::FinishWalkedOut(const std::string& side, const std::string& player) {
    if (!_inMatch) return;
    _world.Service<zv_MatchTimeManager>().FinishWalkedOut({.Side = TeamFromName(side), .Player = player});
}

void zv_MatchHost::ResyncToActor(int32_t actor) {
    if (!_inMatch || !_mode) return;
    // An actor who is no longer in the room gives a null player, and nothing is sent.
    if (const PlayerPtr player = _session.RoomState.GetPlayer(actor)) _mode->ResyncPlayer(player);
}

std::optional<float> zv_MatchHost::MatchRemaining() const {
    if (!_inMatch) return std::nullopt;
    return _world.Service<zv_MatchTimeManager>().Remaining();
}

// `_inner` is bound to the runtime here, while the other constructor binds it to the member
// `_none`. Forwarding code can thus use it without a null test, and `_innerLoads` tells the two
// cases apart.
zv_MatchWorld::zv_MatchWorld(World& world, zv_LiteNetRuntime& runtime)
    : _world(world), _inner(runtime), _runtime(&runtime), _innerLoads(true) {}

// The host keeps a reference to the session, so Detach must come before the session is destroyed.
void zv_MatchWorld::Attach(zv_ShooterSession& session) {
    _host = std::make_unique<zv_MatchHost>(_world, session, _runtime);
    // Any one of the three signs of a server is enough to leave out the waiting room, so
    // `_waitingRoom` may be null after Attach.
    if (session.Transport.IsServer() || session.Settings.DedicatedServer || _world.IsServer()) return;
    // The lobby's objects belong to no level, so a match's scene leaves them alone.
    _waitingRoom = &_world.CreateObject("WaitingRoom").AddComponent<zv_WaitingRoom>(session);
}

ShooterGameData NetworkGameData(World& world) {
    const zv_GameData& data = GameDataOf(world);
    ShooterGameData network{.UsingWaitingRoom = data.lobbyJoinMethod == LobbyJoinMethod::WaitingRoom,
                            .AfterMatchCountdown = data.afterMatchCountdown,
                            .Interest = data.SnapshotInterest};
    // The network layer gets the same RealSceneName values that IsMatchScene compares against, so
    // a map it asks for is recognised as one.
    for (const MapInfo& map : data.AllScenes) network.SceneNames.push_back(map.RealSceneName);
    for (const GameModeSettings& mode : data.gameModes) {
        network.GameModes.push_back({mode.gameMode, mode.timeLimits, mode.RequiredPlayersToStart});
    }
    return network;
}

void zv_MatchWorld::ResyncWorldSpawnsToActor(int32_t actor) {
    if (_host) _host->ResyncToActor(actor);
    _inner.ResyncWorldSpawnsToActor(actor);
    if (OtherResync) OtherResync(actor);
}

// The mode hears of the drop while the inner world still has the actor's body, and only then is
// the body destroyed.
void zv_MatchWorld::DestroyDisconnectedPlayerBody(int32_t actor) {
    if (_host) _host->OnPlayerDisconnected(actor);
    _inner.DestroyDisconnectedPlayerBody(actor);
}

// The host goes first, because its destructor ends the match through the session. A second call
// finds both pointers empty and does nothing.
void zv_MatchWorld::Detach() {
    _host.reset();
    if (_waitingRoom) _world.DestroyImmediate(_waitingRoom->Object());
    _waitingRoom = nullptr;
}

void zv_MatchWorld::OnJoinedRoom() {
    // Back in a room whose match this world runs already: a return, not a new way in.
    if (_waitingRoom && !(_host && _host->InMatch())) _waitingRoom->OnJoinedRoom();
    _inner.OnJoinedRoom();
}

void zv_MatchWorld::RefreshWaitingRoom() {
    if (_waitingRoom) _waitingRoom->Refresh();
    _inner.RefreshWaitingRoom();
}

void zv_MatchWorld::OnWorldEvent(uint8_t code, const PropertyTable& table) {
    if (_host && _host->OnWorldEvent(code, table)) return;
    _inner.OnWorldEvent(code, table);
    if (Others) Others(code, table);
}

bool zv_MatchWorld::TakeClientMatchEvent(uint8_t code, const PropertyTable& table, int32_t sender) {
    return (_host && _host->TakeClientMatchEvent(code, table, sender)) ||
           _inner.TakeClientMatchEvent(code, table, sender);
}

bool zv_MatchWorld::HasLocalPlayerInMatch() const {
    if (_inner.HasLocalPlayerInMatch()) return true;
    return _host && _host->InMatch() && const_cast<World&>(_world).Service<zv_GameManager>().LocalPlayer != nullptr;
}

// Between matches this reads the manager and clock that End renewed. Without a zv_RoomMenu, as on
// a server, CursorLocked keeps its default.
MatchDiagnostics zv_MatchWorld::Diagnostics() const {
    World& world = const_cast<World&>(_world);
    MatchDiagnostics states;
    const auto& manager = world.Service<zv_GameManager>();
    states.MatchState = std::string(MatchStateName(manager.GameMatchState));
    const auto& clock = world.Service<zv_MatchTimeManager>();
    states.TimeState = std::string(TimeStateName(clock.TimeState));
    states.TimeStarted = zv_MatchTimeManager::HaveTimeStarted(&clock);
    if (const GameObject* player = manager.LocalPlayer) {
        states.LocalPlayer = player->Name();
        states.LocalPlayerActive = player->ActiveInHierarchy();
    }
    states.FirstSpawnDone = manager.Joined;
    if (const auto* menu = world.FindComponent<zv_RoomMenu>()) states.CursorLocked = menu->isCursorLocked;
    return states;
}

// The host's clock wins during a match; otherwise the inner world is asked.
std::optional<float> zv_MatchWorld::MatchRemaining() const {
    if (const auto remaining = _host ? _host->MatchRemaining() : std::nullopt) return remaining;
    return _inner.MatchRemaining();
}

bool zv_MatchWorld::IsMatchScene(const std::string& sceneName) const {
    for (const MapInfo& map : GameDataOf(const_cast<World&>(_world)).AllScenes) {
        if (map.RealSceneName == sceneName) return true;
    }
    return false;
}

void zv_MatchWorld::LoadScene(const std::string& sceneName, std::function<void(bool loaded)> done) {
    if (_waitingRoom) _waitingRoom->LoadingScreenShown = false;
    // A lobby's scene ends the match; a map's starts one, on the level that the world beneath loads when there is
    // one.
    if (!IsMatchScene(sceneName)) {
        if (_host) _host->End();
        if (!_innerLoads) return done(true);
        return _inner.LoadScene(sceneName, std::move(done));
    }
    // Without an inner loader Begin loads the level itself, and `done` gets its result at once.
    if (!_innerLoads) return done(_host && _host->Begin(sceneName));
    // The old match is not ended until Begin runs, so a failed load leaves it as it was. `_host`
    // is tested inside the callback because Detach may have come in the meantime. Begin gets the
    // level already loaded and so does not own its scene.
    _inner.LoadScene(sceneName, [this, sceneName, done = std::move(done)](bool loaded) {
        if (!loaded) return done(false);
        done(_host && _host->Begin(sceneName, CurrentLevel(_world)));
    });
}

void zv_MatchWorld::ReturnToLobbyScene() {
    if (_host) _host->End();
    _inner.ReturnToLobbyScene();
}

void zv_MatchWorld::OnReturnedToLobby() {
    // End does nothing if ReturnToLobbyScene or a lobby's LoadScene has already ended the match,
    // so these calls may come in any order.
    if (_host) _host->End();
    _inner.OnReturnedToLobby();
}

}  // namespace pelmix::shooter
