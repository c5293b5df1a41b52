#include "client/lobby/lists/room_info_helper.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

#include "platform/text/strings.h"
#include "protocol/game_descriptor.h"
#include "protocol/room_settings.h"

namespace pelmix::RoomInfoHelper {
namespace {

using Room = Net_primaryRoom;
using enum InfoField;

std::string BoolToYesNo(bool value) {
    return value ? "✅" : "❌";
}

// A topic reads as the form names it, or by its own name where no form does.
std::string TopicNames(const Room& room, const GameDescriptor* game) {
    const FormControl* form = nullptr;
    if (game && game->Form) {
        const auto found = std::ranges::find(game->Form->Controls, RoomField::GenerList, &FormControl::Field);
        if (found != game->Form->Controls.end()) form = &*found;
    }
    std::vector<std::string> names;
    for (const GeneralKnowledgeTopics topic : room.GenerList) {
        std::string& name = names.emplace_back(EnumName(topic));
        if (!form) continue;
        const auto label = std::ranges::find(form->Choices, static_cast<int>(topic), &FormChoice::Value);
        if (label != form->Choices.end()) name = label->Label;
    }
    return names.empty() ? "بدون موضوع" : Join(names, "، ");
}

// A room that left `numdast` out of the form's range, as a quick match does, plays to the form's first value.
int NumDastPlayed(const Room& room, const GameDescriptor* game) {
    if (!game || !game->Form) return room.numdast;
    for (const FormControl& control : game->Form->Controls) {
        if (control.Field != RoomField::NumDast || control.Kind != ControlKind::Slider) continue;
        return room.numdast < control.Minimum || room.numdast > control.Maximum ? control.Initial : room.numdast;
    }
    return room.numdast;
}

// A `numdast` that no choice names, as a robot room's, plays to the first choice, and reads as it.
std::string ChoiceLabel(const Room& room, const GameDescriptor* game, std::size_t control) {
    if (!game || !game->Form || control >= game->Form->Controls.size()) return {};
    const std::vector<FormChoice>& choices = game->Form->Controls[control].Choices;
    if (choices.empty()) return {};
    const auto found = std::ranges::find(choices, room.numdast, &FormChoice::Value);
    return found == choices.end() ? choices.front().Label : found->Label;
}

// A kind of game reads as its name in the creation form, where the form names it.
std::string GameTypeName(const Room& room, const GameDescriptor* game) {
    if (game && game->Form) {
        for (const FormControl& control : game->Form->Controls) {
            if (control.Field != RoomField::GameType) continue;
            const auto found = std::ranges::find(control.Choices, room.GameType, &FormChoice::Value);
            if (found != control.Choices.end()) return found->Label;
        }
    }
    return std::to_string(room.GameType);
}

std::string Shown(InfoValue value, const Room& room, const GameDescriptor* game) {
    const auto index = static_cast<std::size_t>(value.Index);
    switch (value.Field) {
        case NumDast: return std::to_string(NumDastPlayed(room, game));
        case Level: return std::to_string(room.sath);
        case Number: return std::to_string(room.Number);
        case GameType: return GameTypeName(room, game);
        case Boolian: return BoolToYesNo(room.boolian);
        case Duel: return BoolToYesNo(room.duel);
        case Flag: return BoolToYesNo(SettingAt(room.BoolianList, index, false));
        case Int: return std::to_string(SettingAt(room.IntList, index, 0));
        case NumDastChoice: return ChoiceLabel(room, game, index);
        case Topics: return TopicNames(room, game);
        case ScenarioName: return room.MafiaSenario.Name.Str();
        case GroupName: return room.GroupName.Str();
    }
    return {};
}

bool IsSet(InfoValue value, const Room& room, const GameDescriptor* game) {
    const auto index = static_cast<std::size_t>(value.Index);
    switch (value.Field) {
        case NumDast: return NumDastPlayed(room, game) > 0;
        case Level: return room.sath > 0;
        case Number: return room.Number > 0;
        case GameType: return room.GameType > 0;
        case Boolian: return room.boolian;
        case Duel: return room.duel;
        case Flag: return SettingAt(room.BoolianList, index, false);
        case Int: return SettingAt(room.IntList, index, 0) > 0;
        case NumDastChoice:
        case Topics: return true;
        case ScenarioName: return !room.MafiaSenario.Name.empty();
        case GroupName: return !room.GroupName.empty();
    }
    return false;
}

std::string Fill(const InfoLine& line, const Room& room, std::string_view gameName, const GameDescriptor* game) {
    fmt::dynamic_format_arg_store<fmt::format_context> values;
    values.push_back(gameName);
    for (const InfoValue value : line.Values) values.push_back(Shown(value, room, game));
    std::string text = fmt::vformat(line.Text, values);
    if (line.PartsWhenSet.empty()) return text;
    for (const InfoPart& part : line.PartsWhenSet) {
        if (part.ForGameType && *part.ForGameType != room.GameType) continue;
        if (IsSet(part.Value, room, game)) text += fmt::format(fmt::runtime(part.Text), Shown(part.Value, room, game));
    }
    return Trim(text);
}

// Of a game that has no line of its own.
const InfoLine kOtherGames = {.Text = "{0}  {1}X  سطح:{2}", .Values = {{NumDast}, {Level}}};

}  // namespace

std::string BuildRoomInfoSummary(const Room& room, std::string_view gameName, const GameDescriptor* game,
                                 const GameDescriptor* toCome) {
    if (room.roomType.empty()) return {};
    // A game still to come has no settings to read its values by (`game` stays null): they read as the room holds them.
    const GameDescriptor* described = game ? game : toCome;
    if (described && described->InfoOf) {
        if (auto line = described->InfoOf(room, gameName)) return *std::move(line);
    }
    if (described && !described->Info.Text.empty()) return Fill(described->Info, room, gameName, game);
    return Fill(kOtherGames, room, gameName, nullptr);
}

}  // namespace pelmix::RoomInfoHelper
