/*
 * Collects the buttons and bars that features add, and runs a button's action by its name; a name
 * without a button does nothing.
 */
#include "client/lobby/room_extras.h"

namespace pelmix {

void RoomExtras::AddButton(RoomButton button) {
    std::vector<RoomButton> buttons = _buttons.Rows();
    buttons.push_back(std::move(button));
    _buttons.Assign(std::move(buttons));
}

void RoomExtras::AddBar(Screen& bar) {
    _bars.append(QVariant::fromValue(&bar));
    emit barsChanged();
}

void RoomExtras::Press(const QString& name) {
    if (const RoomButton* button = _buttons.Find(name)) button->Action();
}

}  // namespace pelmix
