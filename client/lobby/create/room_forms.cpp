#include "client/lobby/create/room_forms.h"

#include <algorithm>

namespace pelmix {
namespace {

using enum RoomField;
using form::Friendly, form::Numbers, form::Rounds, form::Slider, form::Switch;

constexpr bool AlwaysBoolian = true;

// The rows of games that no list holds yet. Each moves into its game's descriptor when the game comes.
const std::vector<RoomFormLayout> kFormsToCome = {
    // Bluffing and hidden roles
    {"RoomMakerZodyak", "zodyak", 14, {Friendly()}},

    // Casual
    {"RoomMakerJh", "jh", 20, {Rounds()}, AlwaysBoolian},
    {"RoomMakerSinger", "singer", 20, {Rounds()}, AlwaysBoolian},

    // Action
    {"RoomMakerTank", "tank", 6, {Slider(NumDast, "زمان (دقیقه)", {1, 15}, 5), Friendly()}},
};

}  // namespace

RoomFormList::RoomFormList(const GameDescriptors& games) {
    for (const GameDescriptor& game : games.All()) {
        if (!game.Form) continue;
        _layouts.push_back({.Name = game.Form->Panel,
                            .RoomType = game.Key,
                            .GamerCount = game.Seats,
                            .Controls = game.Form->Controls,
                            .AlwaysBoolian = game.Form->AlwaysBoolian,
                            .MatchSettings = game.Form->MatchSettings});
    }
    for (const RoomFormLayout& layout : kFormsToCome) {
        if (!games.Find(layout.RoomType)) _layouts.push_back(layout);
    }
}

const RoomFormLayout* RoomFormList::Find(std::string_view roomType) const {
    const auto found = std::ranges::find(_layouts, roomType, &RoomFormLayout::RoomType);
    return found == _layouts.end() ? nullptr : &*found;
}

}  // namespace pelmix
