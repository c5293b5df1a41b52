/*
 * Turns the player's menu keys and team buttons into changes of the match: pausing, the
 * scoreboard, the cursor lock, joining a team and leaving. OnUpdate reads the keys each frame and
 * handles a spectator before the pause menu, so that one press does one thing. JoinTeam either
 * spawns the player or just records his team, depending on the clock and the mode's round rule.
 */
#include "shooter/match/room_menu.h"

#include "platform/log/log.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_input.h"
#include "shooter/core/hud_bases.h"
#include "shooter/engine/input.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/room_camera.h"
#include "shooter/match/room_settings.h"

namespace pelmix::shooter {

// The lock is kept in three places, this menu, the input service and the input gate, and is
// changed here in all of them together.
void zv_RoomMenu::LockCursor(bool locked) {
    isCursorLocked = locked;
    GetWorld().Service<Input>().SetCursorLocked(locked);
    GetWorld().Service<InputGate>().isCursorLocked = locked;
}

void zv_RoomMenu::OnAutoTeam() {
    LockCursor(true);
    GetWorld().Service<zv_GameManager>().IsLocalPlaying = true;
}

void zv_RoomMenu::JoinTeam(int id) {
    auto& manager = GetWorld().Service<zv_GameManager>();
    // An id other than 1 or 2 means the team of the modes without sides.
    const Team team = id == 1 ? Team::Team1 : id == 2 ? Team::Team2 : Team::All;
    if (manager.HasLiveLocalPlayerInstance()) {
        Log::Info("[Match] JoinTeam skipped: already in match id={}", id);
        LockCursor(true);
        return;
    }
    Log::Info("[Match] JoinTeam requested team={} id={}", TeamName(team), id);
    // Cleared before any spawn: while it is set, the room settings' automatic team choice does
    // nothing.
    manager.AwaitingTeamChoice = false;
    LockCursor(true);
    auto& clock = GetWorld().Service<zv_MatchTimeManager>();
    const auto& settings = GetWorld().Service<zv_RoomSettings>();
    // Before the match time starts, the choice is just recorded and the clock is asked to begin
    // its countdown; the spawn is not made here.
    if (!settings.AutoTeamSelection() && !zv_MatchTimeManager::HaveTimeStarted(&clock)) {
        manager.SetLocalPlayerToTeam(team);
        clock.TryStartCountdownAfterTeamJoin();
        return;
    }
    // In a mode whose late players wait for the round's end, joining during play sets the team
    // without a body. In another state or mode the spawn follows at once.
    const auto* mode = zv_Extensions::GetModeInfo(GameDataOf(GetWorld()), settings.CurrentGameMode());
    if (mode && mode->onRoundStartedSpawn == RoundStartSpawn::WaitUntilRoundFinish &&
        manager.GameMatchState == MatchState::Playing) {
        if (onWaitUntilRoundFinish) onWaitUntilRoundFinish(team);
        manager.SetLocalPlayerToTeam(team);
        return;
    }
    manager.SpawnPlayer(team);
}

void zv_RoomMenu::TogglePause() {
    isPaused = !isPaused;
    // While paused, OnUpdate does not read the scoreboard key, so its release would be missed; the
    // board is closed here instead.
    ScoreboardShown = false;
    LockCursor(!isPaused);
    // The view's pause menu shows the pause.
    if (auto* menu = HudInstanceOf<zv_PauseMenuBase>(GetWorld())) {
        if (isPaused) {
            menu->OpenMenu();
        } else {
            menu->CloseMenu();
        }
    }
}

void zv_RoomMenu::LeaveRoom() {
    auto& context = MatchContextOf(GetWorld());
    Log::Info("[Match] Local client left the room");
    // Leaving closes the match's map, and this menu goes with it.
    const std::function<void()> leftToApp = onLeftToApp;
    if (context.HasNetwork() && context.Network().IsConnectedInRoom()) context.Network().LeaveRoom();
    // Runs from the local copy, as this object's own fields may be gone after the room is left.
    if (leftToApp) leftToApp();
}

void zv_RoomMenu::OnUpdate() {
    auto& world = GetWorld();
    auto& input = world.Service<zv_GameInput>();
    auto& keys = world.Service<Input>();
    if (keys.Held(KeyCode::LeftAlt) && keys.Down(KeyCode::Mouse0)) LockCursor(true);
    // Read back from the input service, so that a lock changed elsewhere is seen here too.
    isCursorLocked = keys.CursorLocked();
    auto& manager = world.Service<zv_GameManager>();
    const bool finished = manager.GameFinish || manager.GameMatchState == MatchState::Finishing;
    // A spectator's pause key takes him out of the free camera.
    if (auto& spectator = world.Service<zv_SpectatorMode>(); spectator.isActive() && input.Pause(GameInputType::Down)) {
        spectator.SetActiveSpectatorMode(false);
        LockCursor(false);
        // Ends the frame's work, or the same key press would go on to open the pause menu.
        return;
    }
    // The pause key reads even while the menu holds the cursor: it is the way out of it.
    if (CurrentControlFocus != ControlFocus::InputBinding && manager.Joined && !finished &&
        input.Pause(GameInputType::Down)) {
        TogglePause();
    }
    if (finished || isPaused) return;
    if (input.Scoreboard(GameInputType::Down)) ScoreboardShown = true;
    if (input.Scoreboard(GameInputType::Up)) ScoreboardShown = false;
}

}  // namespace pelmix::shooter
