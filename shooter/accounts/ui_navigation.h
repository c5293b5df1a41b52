// Keyboard walking of an account window: Tab and Shift+Tab step through its controls in list order, an arrow held
// moves at most once every half second, and a submit key presses the selected control. No neighbour search: the
// list's order is the only order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/async/clock.h"

namespace pelmix::shooter {

class zv_AxisUINavigation {
public:
    struct Selectable {
        std::string Name;
        // Shown and enabled now.
        std::function<bool()> IsActive;
        std::function<void()> Submit;
    };

    explicit zv_AxisUINavigation(const Clock& clock) : _clock(clock) {}

    Duration axisMovementRate = 500ms;
    // Suspends Tab and the arrows (not the submit keys) while set.
    bool blocked = false;

    void SetSelectables(std::vector<Selectable> selectables);
    void SelectFirstSelectable();
    // The selected control's name; empty when none is.
    std::string Selected() const;
    void Select(const std::string& name);

    // Tab, with Shift held or not. Returns whether a key moved the selection.
    bool Tab(bool shift);
    // Return or Escape.
    void ClearSelection() { _selected = -1; }
    // An arrow: `vertical` above 0.2 moves up, below −0.2 down; nothing while a letter key of W, A, S, D is held.
    bool Axis(float vertical, bool letterKeyHeld);
    // A submit key: presses the selected control.
    void SubmitSelected();

    // Down (1) or up (0) from the control at `index`, skipping inactive ones, wrapping around; -1 when there is none.
    int FindNextSelectable(int index, int direction) const;

private:
    bool Move(int direction);
    bool IsActive(int index) const;

    const Clock& _clock;
    std::vector<Selectable> _selectables;
    int _selected = -1;
    Duration _lastAxisMove{-1h};
};

}  // namespace pelmix::shooter
