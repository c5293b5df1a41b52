// The pause menu as the match holds it: open or closed, its window (the menu's buttons, or the question before
// leaving), the buttons it offers where the player is (no suicide for the dead, the controls' editor and the touch
// options on a touch screen) and those options' toggles, saved as they change. The view draws it and hands its
// presses back; what a button does to the match is the match's own, given as its actions.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shooter/core/hud_bases.h"

namespace pelmix::shooter {

struct PauseMenuOption {
    // The button's name, which the view gives its button.
    std::string Key;
    std::string Label;
    // A toggle shows its state in its label.
    bool Toggle = false;
    bool On = false;
    bool operator==(const PauseMenuOption&) const = default;
};

class zv_PauseMenu : public zv_PauseMenuBase {
public:
    static constexpr std::string_view MenuWindow = MenuWindowName, LeaveWindow = LeaveWindowName;

    struct Window {
        std::string Name;
        std::function<void()> onOpen;
    };

    explicit zv_PauseMenu(World& world);

    std::string firstWindow{MenuWindow};
    std::vector<Window> windows;
    // The menu's three layout groups, each shown while its bit is set: the match's title, the window's buttons and
    // the levels beside them. Opening the menu shows all three.
    static constexpr std::array<std::string_view, 3> layoutRoots{"title", "buttons", "levels"};
    static constexpr uint32_t TitleLayout = 1, ButtonsLayout = 2, LevelsLayout = 4, AllLayouts = 7;
    uint32_t Layouts = 0;
    bool LayoutShown(size_t root) const { return root < layoutRoots.size() && (Layouts >> root & 1) != 0; }

    // What the buttons do in the match: back to it, a suicide, the operators' list, the controls' editor, the
    // question before leaving asked and answered no, and leaving once it is answered yes.
    std::function<void()> OnResume, OnSuicide, OnOperators, OnEditControls, OnLeaveAsked, OnStay, OnLeave;
    // The change of team, where the match offers it.
    std::function<bool()> ChangeTeamAllowed;
    std::function<void()> OnChangeTeam;
    // Whether the sides are the room's to set, which the menu says in place of the change of team.
    std::function<bool()> TeamsSetByRoom;
    // Where the player is: dead under the kill camera, steering by touch.
    bool KillCamera = false, TouchInput = false;
    // Whether the open menu offers the suicide: taken as it opens, so that the buttons hold still while it shows.
    bool SuicideOffered = true;
    bool ChangeTeamOffered = false;
    bool TeamsByRoom = false;

    void OpenMenu(const std::string& windowOpen = {}) override;
    // A window by name (a warning and no change for an unknown one) or by place.
    void OpenWindow(const std::string& windowName) override;
    void OpenWindow(int windowIndex) override;
    void CloseMenu() override;
    void CloseWindow(const std::string& windowName) override;
    void SetActiveLayouts(uint32_t layouts) override { Layouts = layouts; }

    // The open window's name, empty while closed.
    std::string_view Current() const;
    // The buttons of the open window, top first.
    std::vector<PauseMenuOption> Options() const;
    // The question before leaving, while its window is open.
    std::string Question() const;
    // A button pressed; false for one the open window does not offer.
    bool Press(std::string_view key);
    // The phone's back key: from the question back to the menu, from the menu back to the match. False while
    // closed.
    bool Back();

private:
    bool Offers(std::string_view key) const;

    World& _world;
};

}  // namespace pelmix::shooter
