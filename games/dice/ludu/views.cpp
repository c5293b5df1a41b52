/*
 * Turns the table into the record sent to one player, with the settings, the turn and everybody's
 * pawns.
 */
#include "games/dice/ludu/views.h"

namespace pelmix::ludu {

// Both client and turn must be valid indexes into the table's Clients.
ServerActionData SeatRecord(const Table& table, const std::string& roomId, int client, int turn, ServerAction action) {
    ServerActionData view{.RoomId = roomId,
                          .ClientId = table.Clients[client].clientId,
                          .Turn = table.Clients[turn].clientId,
                          .ServerAction = action,
                          .SnL = table.SnakesAndLadders,
                          .IsTeamMode = table.TeamMode};
    const auto add = [&](const Client& c) {
        view.AllClients.push_back({c.clientId, c.clientColor, {c.pawns.begin(), c.pawns.end()}});
    };
    // The others follow in table order: for client 2 of four the entries are 2, 0, 1, 3.
    add(table.Clients[client]);
    for (int i = 0; i < static_cast<int>(table.Clients.size()); ++i)
        if (i != client) add(table.Clients[i]);
    return view;
}

}  // namespace pelmix::ludu
