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

bool IWPhases::Decided(Table& table) {
    CheckEndGame(table.Game);
    return table.Game.EndGame;
}

UserIds IWPhases::Players(const Table& table) {
    UserIds players;
    for (const PlayerIW& player : table.Game.Players) players.push_back(player.UserID);
    return players;
}

AnyRecord IWPhases::PlayerView(const Table& table, const std::string& player) {
    return Net_IW_Game{iw::PlayerView(table.Game, player)};
}

AnyRecord IWPhases::SpectatorView(const Table& table) {
    return Net_IW_Game{iw::SpectatorView(table.Game)};
}

AnyRecord IWPhases::RefusalView(const Table& table, const std::string& player) {
    IW_Game view = iw::PlayerView(table.Game, player);
    view.NewTime = false;
    return Net_IW_Game{std::move(view)};
}

}  // namespace pelmix::iw
