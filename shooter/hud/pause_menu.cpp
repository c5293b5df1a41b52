/*
 * Holds which window of the pause menu is open and turns a button's key into what it does.
 * `Options` works out the open window's buttons from flags, of which the suicide and the change of
 * team are taken once as the menu opens, and `Press` accepts only a key from that same list. The
 * back key goes through `Press` too, so it runs the same actions as the buttons. Those actions are
 * callbacks, and an unset one is skipped.
 */
#include "shooter/hud/pause_menu.h"

#include <algorithm>

#include "platform/log/log.h"
#include "shooter/core/game_texts.h"
#include "shooter/hud/touch.h"

namespace pelmix::shooter {

zv_PauseMenu::zv_PauseMenu(World& world) : _world(world) {
    windows = {{std::string(MenuWindow), {}}, {std::string(LeaveWindow), {}}};
}

void zv_PauseMenu::OpenMenu(const std::string& windowOpen) {
    Layouts = AllLayouts;
    OpenWindow(windowOpen.empty() ? firstWindow : windowOpen);
    // On a menu that is already open only the layouts and the window change: the offers below stay
    // as they were and the listeners are not told again. The window's own `onOpen` has run by now,
    // and on a first opening it ran while `Current` was still empty.
    if (std::exchange(isMenuOpen, true)) return;
    SuicideOffered = !KillCamera;
    ChangeTeamOffered = ChangeTeamAllowed && ChangeTeamAllowed();
    TeamsByRoom = !ChangeTeamOffered && TeamsSetByRoom && TeamsSetByRoom();
    // The options' toggles read their saved values each time the menu opens.
    _world.Service<zv_MobileControlOptionsUI>().OnShow();
    for (const auto& listener : onOpen) listener();
}

void zv_PauseMenu::OpenWindow(const std::string& windowName) {
    const auto found = std::ranges::find(windows, windowName, &Window::Name);
    if (found == windows.end()) {
        Log::Warning("Pause window {} doesn't exist.", windowName);
        return;
    }
    OpenWindow(static_cast<int>(found - windows.begin()));
}

void zv_PauseMenu::OpenWindow(int windowIndex) {
    if (windowIndex < 0 || windowIndex >= static_cast<int>(windows.size())) return;
    CurrentWindow = windowIndex;
    if (windows[windowIndex].onOpen) windows[windowIndex].onOpen();
}

// A second close does nothing, so the listeners hear each closing once. `CurrentWindow` keeps its
// value; `Current` answers empty because the menu is closed.
void zv_PauseMenu::CloseMenu() {
    if (!std::exchange(isMenuOpen, false)) return;
    _world.Service<zv_MobileControlOptionsUI>().OnHide();
    for (const auto& listener : onClose) listener();
}

void zv_PauseMenu::CloseWindow(const std::string& windowName) {
    const auto found = std::ranges::find(windows, windowName, &Window::Name);
    // The menu itself stays open, with no window and so no buttons, until `OpenWindow` sets one.
    // Closing a window that is not the current one changes nothing.
    if (found != windows.end() && static_cast<int>(found - windows.begin()) == CurrentWindow) CurrentWindow = -1;
}

std::string_view zv_PauseMenu::Current() const {
    if (!isMenuOpen || CurrentWindow < 0 || CurrentWindow >= static_cast<int>(windows.size())) return {};
    return windows[CurrentWindow].Name;
}

std::vector<PauseMenuOption> zv_PauseMenu::Options() const {
    const std::string_view window = Current();
    if (window == LeaveWindow) return {{"leaveYes", "YES"}, {"leaveNo", "NO"}};
    if (window != MenuWindow) return {};
    // The buttons every opening shows come first, those that the player's state brings come last: a button keeps
    // its place whether he lives or not.
    std::vector<PauseMenuOption> options{{"resume", "RESUME"}};
    options.push_back({"operators", "OPERATOR"});
    if (TouchInput) {
        const auto& toggles = _world.Service<zv_MobileControlOptionsUI>();
        options.push_back({"editControls", "EDIT CONTROLS"});
        options.push_back({"autoFire", "AUTO FIRE", true, toggles.autoFireToggle});
        options.push_back({"autoAim", "AUTO AIM", true, toggles.autoAimToggle});
    }
    options.push_back({"leaveMatch", "LEAVE MATCH"});
    if (ChangeTeamOffered) options.push_back({"changeTeam", "CHANGE TEAM"});
    if (SuicideOffered) options.push_back({"suicide", "SUICIDE"});
    return options;
}

std::string zv_PauseMenu::Question() const {
    return Current() == LeaveWindow ? std::string(zv_GameTexts::LeaveMatchWarning) : std::string();
}

bool zv_PauseMenu::Offers(std::string_view key) const {
    return std::ranges::any_of(Options(), [key](const PauseMenuOption& option) { return option.Key == key; });
}

bool zv_PauseMenu::Press(std::string_view key) {
    if (!Offers(key)) return false;
    auto& toggles = _world.Service<zv_MobileControlOptionsUI>();
    // The match's action runs last and from a copy: leaving may take the match, and this menu, with it.
    std::function<void()> action;
    if (key == "resume") {
        // The menu closes before the match's action runs, so the `onClose` listeners come first
        // and the action finds the menu closed.
        CloseMenu();
        action = OnResume;
    } else if (key == "suicide") {
        CloseMenu();
        action = OnSuicide;
    } else if (key == "changeTeam") {
        CloseMenu();
        action = OnChangeTeam;
    } else if (key == "operators") {
        action = OnOperators;
    } else if (key == "editControls") {
        action = OnEditControls;
    } else if (key == "autoFire") {
        toggles.OnAutoFireChanged(!toggles.autoFireToggle);
    } else if (key == "autoAim") {
        toggles.OnAutoAimChanged(!toggles.autoAimToggle);
    } else if (key == "leaveMatch") {
        // The question is another window of the same open menu, so neither the `onOpen` nor the
        // `onClose` listeners run on the way to it or back.
        OpenWindow(std::string(LeaveWindow));
        action = OnLeaveAsked;
    } else if (key == "leaveNo") {
        OpenWindow(std::string(MenuWindow));
        action = OnStay;
    } else if (key == "leaveYes") {
        CloseMenu();
        action = OnLeave;
    }
    if (action) action();
    return true;
}

bool zv_PauseMenu::Back() {
    if (!isMenuOpen) return false;
    if (Current() == LeaveWindow) return Press("leaveNo");
    return Press("resume");
}

}  // namespace pelmix::shooter
