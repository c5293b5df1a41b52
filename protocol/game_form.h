// A game's row of the room-creation form and its line in a room's info, as plain data that the client draws: the
// game states them once in its descriptor and the lobby knows no game by name.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pelmix {

struct Net_primaryRoom;

enum class ControlKind {
    Slider,    // A number from a range.
    Choice,    // One of a few named values; the control's value is the position of the chosen one.
    Switch,    // On (1) or off (0).
    Multiple,  // Any of a few named values; the control's value has one bit for each position.
};

// The fields of `Net_primaryRoom` that a control can fill. Controls that fill a list append in the order of the form.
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
    // If there are any, these stand in for `Choices` while the form's first switch is on.
    std::vector<FormChoice> ChoicesWithFirstSwitch;
    // If set, the control is offered only while the form's control at `.first` holds the value `.second`: a setting
    // that decides nothing in the other kinds of game. Its value still goes into the room record.
    std::optional<std::pair<std::size_t, int>> OnlyWhile;
};

// What a game adds to the common creation panel (level, private room, chat, voice).
struct RoomFormRow {
    std::string Panel;  // Names the panel's controls on screen.
    std::vector<FormControl> Controls;
    // The game has no control for `boolian` and always sends it set.
    bool AlwaysBoolian = false;
    // The room carries a match's settings (`ZorvConfig`), set in the game's own panel that the form's button opens;
    // the form gives them the room's seats as their most players.
    bool MatchSettings = false;
};

// A form's controls with a value for each, in order: the choices a control shows while the form holds those values,
// the numbers that a control's value stands for (one, or any number for a multiple choice), and what the whole form
// puts into a room record (`boolian` first if the game always sends it set, then each control's numbers in order).
const std::vector<FormChoice>& ShownChoices(std::span<const FormControl> controls, std::span<const int> values,
                                            std::size_t control);
std::vector<int> ControlNumbers(std::span<const FormControl> controls, std::span<const int> values,
                                std::size_t control);
// Whether a control is offered while the form holds those values.
bool IsShown(std::span<const FormControl> controls, std::span<const int> values, std::size_t control);
void FillRoomFields(Net_primaryRoom& room, std::span<const FormControl> controls, bool alwaysBoolian,
                    std::span<const int> values);

// What one placeholder of an info line shows of the room's record.
enum class InfoField {
    NumDast,
    Level,  // `sath`
    Number,
    GameType,
    Boolian,  // ✅ or ❌
    Duel,     // ✅ or ❌
    Flag,     // `BoolianList[Index]` as ✅ or ❌, ❌ past its end.
    Int,      // `IntList[Index]`, 0 past its end.
    // The label of the choice of form control `Index` whose value `numdast` holds, empty for none.
    NumDastChoice,
    Topics,  // The quiz topics by name, or a note that there are none.
    ScenarioName,
    GroupName,
};

struct InfoValue {
    InfoField Field = InfoField::NumDast;
    int Index = 0;
};

// A part of the line that shows only when its value is set: true, above zero or not empty, and, where `ForGameType`
// names a kind of game, only in rooms of that kind.
struct InfoPart {
    std::string Text;  // {0} is the value.
    InfoValue Value;
    std::optional<int> ForGameType;
};

// One short line of the room's settings. In `Text`, {0} is the game's name and {1}… are `Values` in order; then each
// of `PartsWhenSet` whose value is set is appended, and the line is trimmed.
struct InfoLine {
    std::string Text;
    std::vector<InfoValue> Values;
    std::vector<InfoPart> PartsWhenSet;
};

namespace form {

struct Range {
    int Minimum;
    int Maximum;
    int Step = 1;
};

FormControl Slider(RoomField field, std::string label, Range range, int initial);
FormControl Switch(RoomField field, std::string label);
FormControl Choice(RoomField field, std::string label, std::vector<FormChoice> choices);
// Choices that are their own labels.
std::vector<FormChoice> Numbers(std::span<const int> values);
std::vector<FormChoice> Numbers(std::initializer_list<int> values);
// The few controls that many games offer.
FormControl Rounds();
FormControl Friendly();

}  // namespace form

}  // namespace pelmix
