// The values chosen on one room-creation panel, and the room record that they make. They stay between openings.
#pragma once

#include <vector>

#include "client/lobby/create/room_forms.h"
#include "protocol/room_settings.h"

namespace pelmix {

class RoomForm {
public:
    /// The level slider spreads these positions evenly from level 0 to the player's own.
    static constexpr int LowestLevelPosition = 1;
    static constexpr int HighestLevelPosition = 20;

    explicit RoomForm(const RoomFormLayout& layout);

    const RoomFormLayout& Layout() const { return *_layout; }

    /// `control` is a position in the layout's controls; `ControlKind` says what the value means.
    int Value(std::size_t control) const { return _values[control]; }
    void SetValue(std::size_t control, int value);
    const std::vector<FormChoice>& Choices(std::size_t control) const;
    /// Whether the control is offered while the form holds its values.
    bool Shown(std::size_t control) const { return IsShown(_layout->Controls, _values, control); }

    int LevelPosition() const { return _levelPosition; }
    void SetLevelPosition(int position);
    /// The least level that the room will ask of its players.
    int Level(int ownLevel) const;

    // The room carries a match's settings (`Config`), from the game's own panel.
    bool HasMatchSettings() const { return _layout->MatchSettings; }
    bool LacksTopic() const;

    /// The settings alone: the sender adds the moderator, the mode and the room's id.
    Net_primaryRoom BuildRoom(int ownLevel) const;

    bool IsPrivate = false;
    bool HasChat = true;
    bool HasVoice = true;
    ZorvRoomConfig Config;

private:
    const RoomFormLayout* _layout;
    std::vector<int> _values;
    int _levelPosition = LowestLevelPosition;
};

}  // namespace pelmix
