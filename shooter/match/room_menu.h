// The in-match menu's input: the pause menu, the scoreboard while its key is held, the cursor's lock, the team
// buttons and leaving the match for the app.
#pragma once

#include <functional>

#include "shooter/core/behaviour.h"
#include "shooter/core/properties.h"

namespace pelmix::shooter {

class zv_RoomMenu final : public zv_KilnBehaviour {
public:
    enum class ControlFocus { None = 0, Chat = 1, InputBinding = 2 };

    float DelayLeave = 1.5f;
    std::function<void(Team)> onWaitUntilRoundFinish;
    bool isCursorLocked = false;
    ControlFocus CurrentControlFocus = ControlFocus::None;
    // What the HUD shows: the pause menu, and the scoreboard inside it.
    bool isPaused = false;
    bool ScoreboardShown = false;
    // Leaving: the app takes the player back to its own pages.
    std::function<void()> onLeftToApp;

    void OnAutoTeam();
    void JoinTeam(int id);
    void TogglePause();
    void LeaveRoom();
    void OnUpdate() override;

private:
    void LockCursor(bool locked);
};

}  // namespace pelmix::shooter
