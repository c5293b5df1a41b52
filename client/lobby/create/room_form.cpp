/*
 * Holds one value for each control of a layout, at the same index, and turns them into a room
 * record. The form keeps a pointer to its layout, which must therefore outlive it.
 */
#include "client/lobby/create/room_form.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix {

RoomForm::RoomForm(const RoomFormLayout& layout) : _layout(&layout) {
    for (const FormControl& control : layout.Controls) _values.push_back(control.Initial);
}

void RoomForm::SetValue(std::size_t control, int value) {
    // An unknown control is ignored, while a value outside the control's range is moved to the
    // nearest limit.
    if (control >= _values.size()) return;
    _values[control] = std::clamp(value, _layout->Controls[control].Minimum, _layout->Controls[control].Maximum);
}

const std::vector<FormChoice>& RoomForm::Choices(std::size_t control) const {
    return ShownChoices(_layout->Controls, _values, control);
}

void RoomForm::SetLevelPosition(int position) {
    if (position < LowestLevelPosition || position > HighestLevelPosition) {
        Log::Error("Slider value is out of range.");
        return;
    }
    _levelPosition = position;
}

int RoomForm::Level(int ownLevel) const {
    // Position 1 gives level 0 and position 20 the player's own. For a player of level 40,
    // position 10 gives 9 * 40 / 19 = 18, rounded down. The product is taken in 64 bits so that a
    // high level cannot overflow it.
    const std::int64_t steps = _levelPosition - LowestLevelPosition;
    return static_cast<int>(steps * ownLevel / (HighestLevelPosition - LowestLevelPosition));
}

bool RoomForm::LacksTopic() const {
    for (std::size_t control = 0; control < _values.size(); ++control) {
        // One topic control with nothing chosen is enough, even if another has a choice.
        if (_layout->Controls[control].Field == RoomField::GenerList &&
            ControlNumbers(_layout->Controls, _values, control).empty())
            return true;
    }
    return false;
}

Net_primaryRoom RoomForm::BuildRoom(int ownLevel) const {
    Net_primaryRoom room;
    room.roomType = _layout->RoomType;
    room.PlayerGameCapacity = _layout->GamerCount;
    room.privateset = IsPrivate;
    room.chatset = HasChat;
    room.voiceset = HasVoice;
    room.sath = Level(ownLevel);
    FillRoomFields(room, _layout->Controls, _layout->AlwaysBoolian, _values);
    if (HasMatchSettings()) {
        room.ZorvConfig = Config;
        // The seat count comes from the layout, whatever the stored settings say.
        room.ZorvConfig->maxPlayers = _layout->GamerCount;
    }
    return room;
}

}  // namespace pelmix
