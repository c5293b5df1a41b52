// Sends each viewer of a game his own view. A view that nobody would receive is never built.
#pragma once

#include "server/rooms/active_room_session.h"

namespace pelmix {

// `viewFor(userId)` for each person among the players who has not left; he gets it again on reconnecting.
template <class ViewFor>
void SendToEachPlayer(ActiveRoomSession& session, const UserIds& players, ViewFor viewFor) {
    for (const std::string& player : players) {
        const SessionUser* member = session.GetUserById(player);
        // One who left and came back to watch is a spectator now.
        if (member && IsPerson(*member) && !member->HasExitedGame) session.BroadcastGameData(viewFor(player), {player});
    }
}

// One `view()` for all spectators.
template <class View>
void SendToSpectators(ActiveRoomSession& session, View view) {
    const UserIds spectators = session.GetSpectatorUserIds();
    if (!spectators.empty()) session.BroadcastGameData(view(), spectators);
}

}  // namespace pelmix
