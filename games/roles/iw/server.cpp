/*
 * Ties the rules and views of IW to the room server. A move finds its game by the room and user
 * ids it carries, a roster becomes a dealt table, and the viewer's kind decides which view of that
 * table is sent. Nothing is kept here between calls: the whole game lives in the Table handed in.
 */
#include "games/roles/iw/server.h"

#include "games/kit/server/server_entry.h"
#include "games/roles/iw/descriptor.h"

namespace pelmix::iw {

GameServerEntry ServerEntry() {
    return MakeServerEntry<IWServer>(Descriptor(), RegisterRecords,
                                     {RouteBy(&Net_IW_Move::iW_Move, &IW_Move::RoomID, &IW_Move::UserID)});
}

std::optional<Table> IWPhases::Start(const RoomRoster& room, Random& chance) {
    return DealTable(room.room.Roomid, room.UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator; }),
                     chance);
}

// Runs the end check before reading its flag, so asking may itself change the game.
bool IWPhases::Decided(Table& table) {
    CheckEndGame(table.Game);
    return table.Game.EndGame;
}

UserIds IWPhases::Players(const Table& table) {
    UserIds players;
    for (const PlayerIW& player : table.Game.Players) players.push_back(player.UserID);
    return players;
}

AnyRecord IWPhases::View(const Table& table, const Viewer& viewer) {
    switch (viewer.What) {
        case Viewer::Kind::Player: return Net_IW_Game{iw::PlayerView(table.Game, viewer.UserId)};
        case Viewer::Kind::Refused: {
            IW_Game view = iw::PlayerView(table.Game, viewer.UserId);
            // With NewTime cleared the client refreshes the step under way instead of playing its
            // opening again.
            view.NewTime = false;
            return Net_IW_Game{std::move(view)};
        }
        case Viewer::Kind::Record: return table.Game;
        default: return Net_IW_Game{iw::SpectatorView(table.Game)};
    }
}

}  // namespace pelmix::iw
