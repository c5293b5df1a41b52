/*
 * Flips the sender's vote flag on his room record, sends out the matching action and recounts the
 * votes from the users' flags, so there is no separate tally to keep in step.
 */
#include "games/kit/server/cancel_vote.h"

#include "server/rooms/active_room_session.h"

namespace pelmix {

bool ToggleCancelVote(ActiveRoomSession& session, const Net_UpdateRoom& request) {
    SessionUser* voter = session.GetUserById(request.Profile.UserId);
    if (!voter || voter->IsSpectator) return false;
    voter->HasRequestedLaqv = !voter->HasRequestedLaqv;

    Net_UpdateRoom shown = request;
    shown.ActionType = voter->HasRequestedLaqv ? RoomActionType::RequestCancel : RoomActionType::CancelRequest;
    session.SendCancelRequestToClint(shown);

    int players = 0;
    int votes = 0;
    for (const SessionUser& user : session.users) {
        players += !user.IsSpectator && !user.HasExitedGame;
        votes += !user.IsSpectator && user.HasRequestedLaqv;
    }
    // Halving rounds down: 2 votes of 4 are not enough, while 2 of 3 are.
    return players > 0 && votes > players / 2;
}

}  // namespace pelmix
