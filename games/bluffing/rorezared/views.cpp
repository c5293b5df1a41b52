#include "games/bluffing/rorezared/views.h"

#include <algorithm>

#include "platform/async/date_time.h"

namespace pelmix::rorezared {
namespace {

// Blanks a box text that the viewer may not read.
Announcement CutDown(const Announcement& event, const RoreZaredRoom& room, const std::string& viewer) {
    Announcement cut = event;
    if (event.Action == Actions::ShowBoxToGodfather && viewer != Godfather(room).UserId) cut.TargetId.clear();
    if (event.Action == Actions::SendBox && viewer != event.TargetId) cut.SenderId.clear();
    return cut;
}

RoreZaredAction View(const RoreZaredRoom& room, const std::string& viewer, const Announcement& event, Duration wait) {
    RoreZaredAction view{.RoomId = room.RoomId,
                         .MainPlayerUserId = viewer,
                         .IsFullData = true,
                         .Action = event.Action,
                         .TargetId = event.TargetId,
                         .SenderId = event.SenderId,
                         .WaitTime = wait > Duration() ? static_cast<float>(ToSeconds(wait)) : -1.0f,
                         .Smoke = SmokeText(room)};
    const int count = static_cast<int>(room.Players.size());
    for (int i = 0; i < count; ++i) {
        const RoreZaredPlayer& player = room.Players[i];
        view.Players.push_back({.Roll = SeesRole(room, viewer, player) ? player.Roll : CubaRolls::None,
                                .UserId = player.UserId,
                                .DiamondCount = SeesDiamonds(room, viewer, player) ? player.DiamondCount : 0,
                                .IsKilled = player.IsKilled,
                                .IsFirstPlayer = i == 0,
                                .IsLastPlayer = i == count - 2,
                                .MyIndex = i + 1,
                                .ShowThisRollForOtherPlayers = player.ShowThisRollForOtherPlayers});
    }
    return view;
}

}  // namespace

bool SeesRole(const RoreZaredRoom& room, const std::string& viewer, const RoreZaredPlayer& player) {
    return player.UserId == viewer || player.Roll == CubaRolls::Godfather || player.ShowThisRollForOtherPlayers ||
           std::ranges::count(room.WeKnowRollsThisPlayers_UserId, player.UserId) > 0;
}

bool SeesDiamonds(const RoreZaredRoom&, const std::string& viewer, const RoreZaredPlayer& player) {
    return player.UserId == viewer || player.ShowThisRollForOtherPlayers;
}

RoreZaredAction PlayerView(const RoreZaredRoom& room, const std::string& viewer, const Announcement& event,
                           Duration wait) {
    return View(room, viewer, CutDown(event, room, viewer), wait);
}

RoreZaredAction SpectatorView(const RoreZaredRoom& room, const Announcement& event, Duration wait) {
    return View(room, SpectatorId, CutDown(event, room, SpectatorId), wait);
}

RoreZaredAction Event(const RoreZaredRoom& room, Actions action, std::string targetId, std::string senderId) {
    return {.RoomId = room.RoomId, .Action = action, .TargetId = std::move(targetId), .SenderId = std::move(senderId)};
}

}  // namespace pelmix::rorezared
