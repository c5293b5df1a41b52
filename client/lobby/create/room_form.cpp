#include "client/lobby/create/room_form.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix {
namespace {

void Fill(Net_primaryRoom& room, RoomField field, int number) {
    switch (field) {
        case RoomField::NumDast: room.numdast = number; break;
        case RoomField::Number: room.Number = number; break;
        case RoomField::Boolian: room.boolian = number != 0; break;
        case RoomField::GameType: room.GameType = number; break;
        case RoomField::IntList: room.IntList.push_back(number); break;
        case RoomField::BoolianList: room.BoolianList.push_back(number != 0); break;
        case RoomField::GenerList: room.GenerList.push_back(static_cast<GeneralKnowledgeTopics>(number)); break;
    }
}

}  // namespace

RoomForm::RoomForm(const RoomFormLayout& layout) : _layout(&layout) {
    for (const FormControl& control : layout.Controls) _values.push_back(control.Initial);
}

void RoomForm::SetValue(std::size_t control, int value) {
    if (control >= _values.size()) return;
    _values[control] = std::clamp(value, _layout->Controls[control].Minimum, _layout->Controls[control].Maximum);
}

const std::vector<FormChoice>& RoomForm::Choices(std::size_t control) const {
    const FormControl& described = _layout->Controls[control];
    return !described.ChoicesWithFirstSwitch.empty() && IsFirstSwitchOn() ? described.ChoicesWithFirstSwitch
                                                                          : described.Choices;
}

bool RoomForm::IsFirstSwitchOn() const {
    const auto first = std::ranges::find(_layout->Controls, ControlKind::Switch, &FormControl::Kind);
    return first != _layout->Controls.end() && _values[first - _layout->Controls.begin()] != 0;
}

void RoomForm::SetLevelPosition(int position) {
    if (position < LowestLevelPosition || position > HighestLevelPosition) {
        Log::Error("Slider value is out of range.");
        return;
    }
    _levelPosition = position;
}

int RoomForm::Level(int ownLevel) const {
    const std::int64_t steps = _levelPosition - LowestLevelPosition;
    return static_cast<int>(steps * ownLevel / (HighestLevelPosition - LowestLevelPosition));
}

bool RoomForm::HasShooterConfig() const {
    return _layout->RoomType == "zorv";
}

bool RoomForm::LacksTopic() const {
    for (std::size_t control = 0; control < _values.size(); ++control) {
        if (_layout->Controls[control].Field == RoomField::GenerList && Numbers(control).empty()) return true;
    }
    return false;
}

std::vector<int> RoomForm::Numbers(std::size_t control) const {
    const int value = _values[control];
    const ControlKind kind = _layout->Controls[control].Kind;
    const std::vector<FormChoice>& choices = Choices(control);
    if (kind == ControlKind::Choice) return {choices[value].Value};
    if (kind != ControlKind::Multiple) return {value};

    std::vector<int> chosen;
    for (std::size_t position = 0; position < choices.size(); ++position) {
        if (value & (1 << position)) chosen.push_back(choices[position].Value);
    }
    return chosen;
}

Net_primaryRoom RoomForm::BuildRoom(int ownLevel) const {
    Net_primaryRoom room;
    room.roomType = _layout->RoomType;
    room.PlayerGameCapacity = _layout->GamerCount;
    room.privateset = IsPrivate;
    room.chatset = HasChat;
    room.voiceset = HasVoice;
    room.sath = Level(ownLevel);
    room.boolian = _layout->AlwaysBoolian;
    for (std::size_t control = 0; control < _values.size(); ++control) {
        for (const int number : Numbers(control)) Fill(room, _layout->Controls[control].Field, number);
    }
    if (HasShooterConfig()) {
        room.ZorvConfig = Config;
        room.ZorvConfig->maxPlayers = _layout->GamerCount;
    }
    return room;
}

}  // namespace pelmix
