/*
 * Turns the values held by a creation form into a room's settings, and builds the controls of such
 * forms. `values` runs parallel to `controls`, so it needs an entry for each of them. To fill a
 * room, each control's value is first translated into the numbers it stands for, by way of the
 * choices shown at that moment, and those are then stored in the control's field.
 */
#include "protocol/game_form.h"

#include <algorithm>

#include "protocol/room_settings.h"

namespace pelmix {
namespace {

void Fill(Net_primaryRoom& room, RoomField field, int number) {
    switch (field) {
        case RoomField::NumDast: room.numdast = number; break;
        case RoomField::Number: room.Number = number; break;
        case RoomField::Boolian: room.boolian = number != 0; break;
        case RoomField::GameType: room.GameType = number; break;
        // A list grows by one entry for each number, so an entry's position depends on the order
        // of the controls; a plain field keeps the last number written.
        case RoomField::IntList: room.IntList.push_back(number); break;
        case RoomField::BoolianList: room.BoolianList.push_back(number != 0); break;
        case RoomField::GenerList: room.GenerList.push_back(static_cast<GeneralKnowledgeTopics>(number)); break;
    }
}

bool IsFirstSwitchOn(std::span<const FormControl> controls, std::span<const int> values) {
    const auto first = std::ranges::find(controls, ControlKind::Switch, &FormControl::Kind);
    // The switch's position among the controls is also that of its value. A form without a switch
    // counts as off.
    return first != controls.end() && values[first - controls.begin()] != 0;
}

}  // namespace

// The result refers into `controls`, which must outlive it.
const std::vector<FormChoice>& ShownChoices(std::span<const FormControl> controls, std::span<const int> values,
                                            std::size_t control) {
    const FormControl& described = controls[control];
    return !described.ChoicesWithFirstSwitch.empty() && IsFirstSwitchOn(controls, values)
               ? described.ChoicesWithFirstSwitch
               : described.Choices;
}

// A Choice holds a position in its list, a Multiple a bit for each position, and any other kind
// the number itself. With choices worth 10, 20 and 30, the value 2 means 30 to a Choice but 20 to
// a Multiple.
std::vector<int> ControlNumbers(std::span<const FormControl> controls, std::span<const int> values,
                                std::size_t control) {
    const int value = values[control];
    const ControlKind kind = controls[control].Kind;
    const std::vector<FormChoice>& choices = ShownChoices(controls, values, control);
    // `at` throws for a position outside the shown list, which can happen when the first switch
    // swaps in a shorter one.
    if (kind == ControlKind::Choice) return {choices.at(value).Value};
    if (kind != ControlKind::Multiple) return {value};

    std::vector<int> chosen;
    for (std::size_t position = 0; position < choices.size(); ++position) {
        if (value & (1 << position)) chosen.push_back(choices[position].Value);
    }
    return chosen;
}

bool IsShown(std::span<const FormControl> controls, std::span<const int> values, std::size_t control) {
    const auto& condition = controls[control].OnlyWhile;
    // A condition that points past the last control counts as met.
    if (!condition || condition->first >= controls.size()) return true;
    // The condition is compared with the translated numbers, not the raw value, and for a Multiple
    // one matching choice is enough.
    const std::vector<int> held = ControlNumbers(controls, values, condition->first);
    return std::ranges::find(held, condition->second) != held.end();
}

void FillRoomFields(Net_primaryRoom& room, std::span<const FormControl> controls, bool alwaysBoolian,
                    std::span<const int> values) {
    // Set before the loop, so a control for `boolian` overrides it, even with false.
    room.boolian = alwaysBoolian;
    for (std::size_t control = 0; control < controls.size(); ++control) {
        // Controls that are not shown are written too, so hiding one does not shift the list
        // entries after it.
        for (const int number : ControlNumbers(controls, values, control)) Fill(room, controls[control].Field, number);
    }
}

}  // namespace pelmix

namespace pelmix::form {

FormControl Slider(RoomField field, std::string label, Range range, int initial) {
    return {.Kind = ControlKind::Slider,
            .Field = field,
            .Label = std::move(label),
            .Initial = initial,
            .Minimum = range.Minimum,
            .Maximum = range.Maximum,
            .Step = range.Step};
}

FormControl Switch(RoomField field, std::string label) {
    return {.Kind = ControlKind::Switch, .Field = field, .Label = std::move(label)};
}

FormControl Choice(RoomField field, std::string label, std::vector<FormChoice> choices) {
    // Positions count from 0: three choices give a maximum of 2, and an empty list gives -1.
    const int last = static_cast<int>(choices.size()) - 1;
    return {.Kind = ControlKind::Choice,
            .Field = field,
            .Label = std::move(label),
            .Maximum = last,
            .Choices = std::move(choices)};
}

std::vector<FormChoice> Numbers(std::span<const int> values) {
    std::vector<FormChoice> choices;
    for (const int value : values) choices.push_back({value, std::to_string(value)});
    return choices;
}

std::vector<FormChoice> Numbers(std::initializer_list<int> values) {
    // The span views the caller's list, which lasts through this call; the result holds copies.
    return Numbers(std::span(values.begin(), values.size()));
}

FormControl Rounds() {
    return Slider(RoomField::NumDast, "تعداد دست", {1, 5}, 1);
}

FormControl Friendly() {
    // Writes `boolian`, so a form with this control decides it whatever `alwaysBoolian` says.
    return Switch(RoomField::Boolian, "بازی دوستانه");
}

}  // namespace pelmix::form
