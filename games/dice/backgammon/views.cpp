/*
 * Turns the match into one seat's record. The dice and attacked points are those of the player on
 * turn, whoever the seat belongs to; for Black the colours are then swapped and the positions
 * mirrored.
 */
#include "games/dice/backgammon/views.h"

namespace pelmix::backgammon {

Net_BackgammonData SeatRecord(const Match& match, const std::string& roomId, int seat, ServerAction action,
                              float surrenderLeft) {
    const Player& mover = match.Clients[match.ClientTurn];
    ServerActionData data{
        .RoomId = roomId,
        .ClientId = match.Clients[seat].clientId,
        .Turn = mover.clientId,
        .ServerAction = action,
        .RemainingDices = mover.remainingDices,
        .AttackedInBase = mover.attackedInBase,
        .Goal = match.GoalScore,
        .SurrenderUnlockRemainingSec = surrenderLeft,
    };
    for (const Player& client : match.Clients)
        data.Clients.push_back(
            {client.clientId, {client.checkers.begin(), client.checkers.end()}, client.clientColor, client.score});
    if (match.Clients[seat].clientColor == ClientColor::Black) {
        data.FakeColor = true;
        for (ClientData& client : data.Clients) {
            client.color = client.color == ClientColor::White ? ClientColor::Black : ClientColor::White;
            for (int& position : client.checkers) position = Mirrored(position);
        }
        // Attacked points are real board points, so plain subtraction does: 19 becomes 4. Checkers
        // can also stand on Bar or BorneOff and go through Mirrored instead.
        for (int& point : data.AttackedInBase) point = 23 - point;
    }
    return {data};
}

}  // namespace pelmix::backgammon
