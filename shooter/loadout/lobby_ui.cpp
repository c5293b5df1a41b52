/*
 * Holds the lobby's window and pop-up state and raises `Changed` when it alters. Each window
 * change ends in `Apply`, reached directly or from the fade timer's callback, which sets the
 * current name and every root flag together. Pop-ups form a separate queue that window changes
 * don't touch.
 */
#include "shooter/loadout/lobby_ui.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix::shooter {

zv_LobbyUI::zv_LobbyUI(Clock& clock, Executor& mainThread, std::string mainWindowName, std::vector<WindowUI> windows,
                       std::vector<PopUpWindows> popUpWindows)
    : MainWindowName(std::move(mainWindowName)),
      _windows(std::move(windows)),
      _popUpWindows(std::move(popUpWindows)),
      _fade(clock, mainThread) {}

void zv_LobbyUI::InitialSetup() {
    _fade.Stop();
    _fadeAlpha = 1;
    if (const WindowUI* main = Find(MainWindowName)) return Apply(*main);
    Log::Warning("[Lobby] No window is named {}.", MainWindowName);
}

const zv_LobbyUI::WindowUI* zv_LobbyUI::Find(std::string_view name) const {
    const auto found = std::ranges::find(_windows, name, &WindowUI::Name);
    return found == _windows.end() ? nullptr : &*found;
}

bool zv_LobbyUI::ChangeWindow(std::string_view name) {
    const WindowUI* window = Find(name);
    // An unknown name returns before the timer is stopped, so a fade already running still
    // completes.
    if (!window) return false;
    // Without this, an earlier change's callback could fire later and replace the window chosen
    // now.
    _fade.Stop();
    if (!window->playFadeInOut) {
        _fadeAlpha = 1;
        Apply(*window);
        return true;
    }
    _fadeAlpha = 0;
    Changed();
    // The old window stays current for half of `FadeTime`, 150 ms, and only then is the new one
    // applied. The captured pointer stays good because the window list is not resized after
    // construction.
    _fade.Start(FadeTime / 2, [this, window] {
        _fadeAlpha = 1;
        Apply(*window);
    });
    return true;
}

// The window's root is shown with the top menu that it asks for and the persistent windows that it leaves; every
// other root is hidden.
void zv_LobbyUI::Apply(const WindowUI& window) {
    _currentWindow = window.Name;
    for (WindowUI& each : _windows) {
        each.UIRoot = each.Name == window.Name || (each.Name == TopMenuName && window.showTopMenu) ||
                      (each.isPersistent && !window.hidePersistents);
    }
    Changed();
}

bool zv_LobbyUI::IsShown(std::string_view name) const {
    const WindowUI* current = Find(_currentWindow);
    // Before the first window is applied there is no current one, so nothing counts as shown.
    if (!current) return false;
    if (name == TopMenuName) return current->showTopMenu;
    const WindowUI* window = Find(name);
    return window && window->UIRoot;
}

std::vector<std::string> zv_LobbyUI::ShownWindows() const {
    std::vector<std::string> shown;
    for (const WindowUI& window : _windows) {
        if (IsShown(window.Name)) shown.push_back(window.Name);
    }
    return shown;
}

bool zv_LobbyUI::ShowPopUpWindow(std::string_view name) {
    if (std::ranges::find(_popUpWindows, name, &PopUpWindows::Name) == _popUpWindows.end()) return false;
    // The same name may be queued more than once, and each entry needs its own close.
    _popUps.emplace_back(name);
    Changed();
    return true;
}

void zv_LobbyUI::ClosePopUpWindow() {
    if (_popUps.empty()) return;
    // The front entry is the one on screen, so removing it brings up the next.
    _popUps.erase(_popUps.begin());
    Changed();
}

}  // namespace pelmix::shooter
