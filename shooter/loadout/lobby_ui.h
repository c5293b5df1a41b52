// The lobby's windows and pop-ups: one window at a time by name, with the windows that stay beside it, the top menu
// that it asks for and the fade that a change plays; the pop-ups that tell the player why he is back, one after
// another. Its state is what the lobby's view draws; it runs on the main thread, its fade on the clock it is given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/async/event.h"
#include "platform/async/timer.h"

namespace pelmix::shooter {

class zv_LobbyUI {
public:
    // The content fades out for half of it, changes, and fades back in for the other half.
    static constexpr Duration FadeTime = 300ms;
    static constexpr std::string_view TopMenuName = "top menu";

    struct WindowUI {
        std::string Name;
        // Stays shown whichever window is shown, unless that one hides persistent windows.
        bool isPersistent = false;
        bool hidePersistents = false;
        bool playFadeInOut = false;
        // The window named "top menu" is shown with this one.
        bool showTopMenu = false;
        // Whether the window's root is shown: set by each change of window.
        bool UIRoot = false;
    };
    struct PopUpWindows {
        std::string Name;
    };
    // The window shown after a level-up: whether it is open, the level's badge (its number) and its name.
    struct LevelUI {
        bool Root = false;
        int Icon = 0;
        std::string LevelNameText;
    };

    zv_LobbyUI(Clock& clock, Executor& mainThread, std::string mainWindowName, std::vector<WindowUI> windows,
               std::vector<PopUpWindows> popUpWindows);

    // Every window set up, the main one shown at full alpha.
    void InitialSetup();
    // Starts the change to the window of that name, stopping a change still fading; a name of no window changes
    // nothing and answers false.
    bool ChangeWindow(std::string_view name);
    void Home() { ChangeWindow(MainWindowName); }
    // Queues the pop-up of that name behind those open; a name of no pop-up changes nothing.
    bool ShowPopUpWindow(std::string_view name);
    void ClosePopUpWindow();

    const std::string MainWindowName;
    const std::string& currentWindow() const { return _currentWindow; }
    // Whether a window's root is shown: the current one, the top menu it asks for and the persistent windows that it
    // leaves.
    bool IsShown(std::string_view name) const;
    // A window's menu button does nothing while its window is shown.
    bool MenuButtonInteractable(std::string_view name) const { return !IsShown(name); }
    std::vector<std::string> ShownWindows() const;
    // The content's alpha: 0 while a fading change goes out, 1 once it has come in.
    float FadeAlpha() const { return _fadeAlpha; }
    bool Fading() const { return _fade.IsRunning(); }
    // The pop-up shown, empty for none.
    std::string_view PopUp() const { return _popUps.empty() ? std::string_view() : _popUps.front(); }
    Event<> Changed;

private:
    const WindowUI* Find(std::string_view name) const;
    void Apply(const WindowUI& window);

    std::vector<WindowUI> _windows;
    std::vector<PopUpWindows> _popUpWindows;
    Timer _fade;
    std::string _currentWindow;
    float _fadeAlpha = 1;
    std::vector<std::string> _popUps;
};

}  // namespace pelmix::shooter
