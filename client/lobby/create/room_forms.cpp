#include "client/lobby/create/room_forms.h"

#include <algorithm>

namespace pelmix {
namespace {

using enum RoomField;
using form::Choice, form::Friendly, form::Numbers, form::Rounds, form::Slider, form::Switch;

constexpr bool AlwaysBoolian = true;

// The rows of games that no list holds yet. Each moves into its game's descriptor when the game comes.
const std::vector<RoomFormLayout> kFormsToCome = {
    // Bluffing and hidden roles
    {"RoomMakerShadowCouncil", "shadowcouncil", 12, {Friendly()}},
    {"RoomMakerZodyak", "zodyak", 14, {Friendly()}},

    // Casual
    {"RoomMakerJh", "jh", 20, {Rounds()}, AlwaysBoolian},
    {"RoomMakerSinger", "singer", 20, {Rounds()}, AlwaysBoolian},

    // Tables
    {"RoomMakerCarom",
     "carom",
     4,
     {Choice(GameType, "نوع بازی", {{0, "کلاسیک"}, {1, "پول"}, {2, "آزاد"}}),
      Slider(NumDast, "سقف امتیاز", {50, 300, 10}, 150), Friendly()}},
    {"RoomMakerAirSoccer",
     "airsoccer",
     4,
     {Slider(NumDast, "تعداد گل برای برد", {1, 10}, 3), Slider(IntList, "شوت در هر نوبت", {1, 3}, 1),
      Slider(IntList, "پاس در هر نوبت", {0, 5}, 3), Friendly()}},

    // Action
    {"RoomMakerArrowFell", "arrowfell", 8, {}},
    {"RoomMakerTank", "tank", 6, {Slider(NumDast, "زمان (دقیقه)", {1, 15}, 5), Friendly()}},
    {"RoomMakerZorv", "zorv", 10, {}, AlwaysBoolian},
};

}  // namespace

RoomFormList::RoomFormList(const GameDescriptors& games) {
    for (const GameDescriptor& game : games.All()) {
        if (!game.Form) continue;
        _layouts.push_back({.Name = game.Form->Panel,
                            .RoomType = game.Key,
                            .GamerCount = game.Seats,
                            .Controls = game.Form->Controls,
                            .AlwaysBoolian = game.Form->AlwaysBoolian});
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
