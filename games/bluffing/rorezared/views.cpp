/*
 * Turns the state of a running game into the record each viewer is sent. Turns::View picks the
 * event and the time by the kind of viewer, PlayerView and SpectatorView pass the event through
 * CutDown, and the local View then fills in the table, asking SeesRole and SeesDiamonds what to
 * leave out. Until CutDown runs, an announcement carries the box text in full. Players and
 * spectators in the normal run get the event in Pace.Last, which Told empties; those who arrive in
 * the middle of a step get StepEvent.
 */
#include "games/bluffing/rorezared/views.h"

#include <algorithm>

#include "games/bluffing/rorezared/turns.h"
#include "platform/async/date_time.h"
#include "protocol/game_types.h"

namespace pelmix::rorezared {
namespace {

// Blanks a box text that the viewer may not read.
Announcement CutDown(const Announcement& event, const RoreZaredRoom& room, const std::string& viewer) {
    // The box text travels in TargetId while the godfather looks, but in SenderId when the box is
    // passed, because TargetId then names the new holder. Only that field is emptied, so the
    // others still learn what happens.
    Announcement cut = event;
    if (event.Action == Actions::ShowBoxToGodfather && viewer != Godfather(room).UserId) cut.TargetId.clear();
    if (event.Action == Actions::SendBox && viewer != event.TargetId) cut.SenderId.clear();
    return cut;
}

// A wait of zero or less goes out as -1, a hidden role as None and a hidden pocket as 0, the same
// number an empty pocket gives.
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

// Narrower than SeesRole: the godfather's entry and those listed in WeKnowRollsThisPlayers_UserId
// show a role to others without showing the diamonds.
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

// This does not pass through CutDown, so a box text must not be put in it.
RoreZaredAction Event(const RoreZaredRoom& room, Actions action, std::string targetId, std::string senderId) {
    return {.RoomId = room.RoomId, .Action = action, .TargetId = std::move(targetId), .SenderId = std::move(senderId)};
}

using Turns = RoreZaredTurns;

// The box texts must sit in the fields that CutDown empties for these two actions. A stage without
// a case gives Action None.
Announcement StepEvent(const RoreZaredRoom& room) {
    switch (room.Stage) {
        case Step::ShowingToGodfather: return {.Action = Actions::ShowBoxToGodfather, .TargetId = BoxText(room)};
        case Step::ShowingBox: return {.Action = Actions::ShowBox};
        case Step::Passing: return {.Action = Actions::SendBox, .TargetId = room.BoxHolder, .SenderId = BoxText(room)};
        case Step::Questioning: return {.Action = Actions::StartedGame};
    }
    return {};
}

Duration Turns::Left(const State& state) {
    // A step past its due time has zero left: due at 30 s and asked at 32 s gives 0, not -2, and
    // View then sends -1.
    return std::max(Duration(), state.Due - state.Time->Now());
}

AnyRecord Turns::View(const State& state, const Viewer& viewer) {
    const Shown& shown = state.Pace.Last;
    switch (viewer.What) {
        case Viewer::Kind::Player:
            return Net_RoreZaredGame{PlayerView(state.Room, viewer.UserId, shown.Event, shown.Wait)};
        case Viewer::Kind::Spectator: return Net_RoreZaredGame{SpectatorView(state.Room, shown.Event, shown.Wait)};
        case Viewer::Kind::Joining:
            return Net_RoreZaredGame{SpectatorView(state.Room, StepEvent(state.Room), Left(state))};
        case Viewer::Kind::Returning: {
            const RoreZaredPlayer* player = FindPlayer(state.Room, viewer.UserId);
            // Someone without an entry, or who has left the game, gets an empty record instead of
            // a player's view.
            if (!player || player->ExitedInGame) return {};
            return Net_RoreZaredGame{PlayerView(state.Room, viewer.UserId, StepEvent(state.Room), Left(state))};
        }
        case Viewer::Kind::Record:
        default: break;
    }
    // The whole room goes out here with nothing hidden, so a kind of viewer who sits at or watches
    // the table needs a case of its own above.
    return state.Room;
}

void Turns::Told(State& state) {
    // Until a new event is set, views carry Action None and no timer, so an announcement is not
    // repeated.
    state.Pace.Last = {};
}

std::vector<Notice> Turns::Notices(const State& state, const Viewer& viewer) {
    const std::string& playerId = viewer.UserId;
    const RoreZaredPlayer* returner = FindPlayer(state.Room, playerId);
    if (viewer.What != Viewer::Kind::Returning || state.Room.Stage != Step::Questioning || !returner ||
        returner->ExitedInGame || IsRobotId(playerId))
        return {};
    std::vector<Notice> notices;
    for (const RoreZaredPlayer& player : state.Room.Players) {
        if (player.IsOpenedMic)
            notices.push_back({Net_RoreZaredGame{Event(state.Room, Actions::OpenMic, player.UserId)}, /*Kept=*/false});
    }
    return notices;
}

std::vector<OwnedHand<RoreZaredPlayer>> Turns::Hands(State& state) {
    std::vector<OwnedHand<RoreZaredPlayer>> hands;
    for (RoreZaredPlayer& player : state.Room.Players) {
        // The hands point into Room.Players, so they hold only as long as that vector is not
        // resized.
        if (player.IsGettedItemInBox && !player.ShowThisRollForOtherPlayers && !player.IsKilled) {
            hands.push_back({player.UserId, &player});
        }
    }
    return hands;
}

void Turns::SwapHands(RoreZaredPlayer& one, RoreZaredPlayer& other) {
    std::swap(one.Roll, other.Roll);
    std::swap(one.DiamondCount, other.DiamondCount);
}

}  // namespace pelmix::rorezared
