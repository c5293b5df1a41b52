#include "protocol/game_form.h"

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
    return Numbers(std::span(values.begin(), values.size()));
}

FormControl Rounds() {
    return Slider(RoomField::NumDast, "تعداد دست", {1, 5}, 1);
}

FormControl Friendly() {
    return Switch(RoomField::Boolian, "بازی دوستانه");
}

}  // namespace pelmix::form
