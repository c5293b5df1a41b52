/*
 * Copies the form of each game that has one into a flat list of layouts and finds them by room
 * type. The list is filled only in the constructor, so the pointers from Find stay valid as long
 * as the list lives and is left in place.
 */
#include "client/lobby/create/room_forms.h"

#include <algorithm>

namespace pelmix {
namespace {

void AddLayouts(const GameDescriptors& games, std::vector<RoomFormLayout>& layouts) {
    for (const GameDescriptor& game : games.All()) {
        // A game without a form gets no row, and Find then returns null for it.
        if (!game.Form) continue;
        layouts.push_back({.Name = game.Form->Panel,
                           .RoomType = game.Key,
                           .GamerCount = game.Seats,
                           .Controls = game.Form->Controls,
                           .AlwaysBoolian = game.Form->AlwaysBoolian,
                           .MatchSettings = game.Form->MatchSettings});
    }
}

}  // namespace

RoomFormList::RoomFormList(const GameDescriptors& games) {
    AddLayouts(games, _layouts);
}

const RoomFormLayout* RoomFormList::Find(std::string_view roomType) const {
    const auto found = std::ranges::find(_layouts, roomType, &RoomFormLayout::RoomType);
    return found == _layouts.end() ? nullptr : &*found;
}

}  // namespace pelmix
