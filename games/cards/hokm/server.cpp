/*
 * Connects Hokm to the server and builds the state of each new game. ServerEntry names, for the
 * three records that players send, the fields holding the room and the user. Start fills the state
 * completely before FirstDeal works on it.
 */
#include "games/cards/hokm/server.h"

#include "games/cards/hokm/descriptor.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::hokm {

GameServerEntry ServerEntry() {
    return MakeServerEntry<HokmServer>(Descriptor(), RegisterRecords,
                                       {RouteBy(&Net_hokmremovevaraq::roomid, &Net_hokmremovevaraq::userid),
                                        RouteBy(&Net_activehokmselect::roomid, &Net_activehokmselect::UserID),
                                        RouteBy(&Net_hokmvaraqlistbefrest::roomid, &Net_hokmvaraqlistbefrest::userid)});
}

std::optional<HokmTurns::State> HokmTurns::Start(const TurnStart& start) {
    const UserIds players = start.Room.GetSeatedUserIds();
    const Settings settings = Settings::Of(start.Room.room);
    const std::string hakem = start.Chance.Pick(players);
    // The order of `players` fixes seats and so teams: the first and third play together. The
    // hakem drawn by lot also gets the turn.
    State state{.Game = {.numdast = settings.PointsToWin,
                         .sath = start.Room.room.sath,
                         .SN = settings.NoTrumps,
                         .hokmnobat = hakem,
                         .hokmroomid = start.Room.room.Roomid,
                         .hokmhakem = hakem,
                         .PlayerGame = players}};
    FirstDeal(state, start.Chance);
    return state;
}

}  // namespace pelmix::hokm
