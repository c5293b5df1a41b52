/*
 * Keeps one selected index over a list of entries and moves it by tab or axis input. Both inputs
 * end in Move, which asks FindNextSelectable for the next active entry. Activity is evaluated on
 * demand, so an entry can become hidden while selected; -1 means no selection.
 */
#include "shooter/accounts/ui_navigation.h"

namespace pelmix::shooter {

void zv_AxisUINavigation::SetSelectables(std::vector<Selectable> selectables) {
    _selectables = std::move(selectables);
    // Reset first, because SelectFirstSelectable leaves the index alone when no entry is active,
    // and an old index could exceed the new list.
    _selected = -1;
    SelectFirstSelectable();
}

void zv_AxisUINavigation::SelectFirstSelectable() {
    for (int i = 0; i < static_cast<int>(_selectables.size()); ++i) {
        if (IsActive(i)) {
            _selected = i;
            return;
        }
    }
}

std::string zv_AxisUINavigation::Selected() const {
    return _selected < 0 ? std::string() : _selectables[static_cast<size_t>(_selected)].Name;
}

void zv_AxisUINavigation::Select(const std::string& name) {
    for (int i = 0; i < static_cast<int>(_selectables.size()); ++i) {
        // An unknown name changes nothing, and with duplicates the last match wins.
        if (_selectables[static_cast<size_t>(i)].Name == name) _selected = i;
    }
}

bool zv_AxisUINavigation::Tab(bool shift) {
    return !blocked && Move(shift ? 0 : 1);
}

bool zv_AxisUINavigation::Axis(float vertical, bool letterKeyHeld) {
    if (blocked || letterKeyHeld || _clock.Now() - _lastAxisMove <= axisMovementRate) return false;
    if (vertical > 0.2f || vertical < -0.2f) {
        // Stamped before moving, so an attempt that finds no other entry also starts the delay.
        _lastAxisMove = _clock.Now();
        return Move(vertical > 0.2f ? 0 : 1);
    }
    return false;
}

void zv_AxisUINavigation::SubmitSelected() {
    if (_selected < 0 || !IsActive(_selected)) return;
    if (const auto& submit = _selectables[static_cast<size_t>(_selected)].Submit) submit();
}

bool zv_AxisUINavigation::Move(int direction) {
    if (_selected < 0 || !IsActive(_selected)) {
        SelectFirstSelectable();
        return _selected >= 0;
    }
    const int next = FindNextSelectable(_selected, direction);
    if (next < 0) return false;
    _selected = next;
    return true;
}

int zv_AxisUINavigation::FindNextSelectable(int index, int direction) const {
    const int count = static_cast<int>(_selectables.size());
    if (index < 0 || count < 2) return -1;
    const int step = direction == 1 ? 1 : -1;
    for (int i = 1; i < count; ++i) {
        // Adding count keeps the remainder non-negative: index 0, step -1, count 3 gives -1, then
        // 2.
        const int candidate = ((index + step * i) % count + count) % count;
        if (IsActive(candidate)) return candidate;
    }
    return -1;
}

bool zv_AxisUINavigation::IsActive(int index) const {
    const auto& selectable = _selectables[static_cast<size_t>(index)];
    return !selectable.IsActive || selectable.IsActive();
}

}  // namespace pelmix::shooter
