// What each game's room-creation panel offers, as one table: its seats, its controls and the field of the room record
// that each control fills.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmix {

enum class ControlKind {
    Slider,    ///< A number from a range.
    Choice,    ///< One of a few named values; the control's value is the position of the chosen one.
    Switch,    ///< On (1) or off (0).
    Multiple,  ///< Any of a few named values; the control's value has one bit for each position.
};

/// The fields of `Net_primaryRoom` that a control can fill. Controls that fill a list append in the order of the form.
enum class RoomField { NumDast, Number, Boolian, GameType, IntList, BoolianList, GenerList };

struct FormChoice {
    int Value = 0;
    std::string Label;
};

struct FormControl {
    ControlKind Kind = ControlKind::Switch;
    RoomField Field = RoomField::Boolian;
    std::string Label;
    int Initial = 0;
    int Minimum = 0;
    int Maximum = 1;
    int Step = 1;
    std::vector<FormChoice> Choices;
    /// If there are any, these stand in for `Choices` while the form's first switch is on.
    std::vector<FormChoice> ChoicesWithFirstSwitch;
};

struct RoomFormLayout {
    std::string_view Name;
    std::string_view RoomType;
    int GamerCount = 0;
    std::vector<FormControl> Controls;
    /// The game has no control for `boolian` and always sends it set.
    bool AlwaysBoolian = false;
};

std::span<const RoomFormLayout> RoomFormLayouts();

/// Null for a game that has no row in the table.
const RoomFormLayout* FindRoomFormLayout(std::string_view roomType);

}  // namespace pelmix
