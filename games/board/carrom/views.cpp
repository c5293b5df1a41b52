/*
 * Turns the state of a match into the records that one client is sent, without changing the match.
 * ShownTo picks the form by action, and the packing helpers fill in the part that the records
 * share: the addressee, the holder of the turn and the players. Most of it is read from the match
 * at the moment of the call, but a highlighted hole uses the players and the turn kept in `shown`.
 */
#include "games/board/carrom/views.h"

namespace pelmix::carrom {
namespace {

// The players and the turn are passed apart from the match, so that an earlier state can be packed
// too. `turn` must be a valid index into `clients`.
ServerActionData PackCommonData(const Match& match, const std::vector<Client>& clients, int turn, const Client& client,
                                CaromServerAction action) {
    ServerActionData data{.RoomId = match.RoomId,
                          .ClientId = client.ClientId,
                          .Turn = clients[turn].ClientId,
                          .GameMode = match.Mode,
                          .ServerAction = action};
    for (const Client& player : clients) {
        data.Clients.push_back({.id = player.ClientId,
                                .name = player.ClientId,
                                .team = player.Team,
                                .rotation = static_cast<float>(player.Rotation),
                                .score = player.Score});
    }
    return data;
}

ServerActionData PackCommonData(const Match& match, const Client& client, CaromServerAction action) {
    return PackCommonData(match, match.Clients, match.TurnIndex(), client, action);
}

}  // namespace

ServerActionData CoinsUpdate(const Match& match, const Client& client) {
    ServerActionData data = PackCommonData(match, client, CaromServerAction::UpdateCoins);
    data.Coins = CoinsOf(*match.Board);
    return data;
}

// Empty unless the holder's TurnState is 1, so nothing is offered once he has struck. The viewer
// only sets the addressee; the striker's place is the same for every viewer.
std::optional<AnyRecord> OpenTurn(const Match& match, const Client& viewer) {
    const Client& holder = match.Clients[match.TurnIndex()];
    if (holder.TurnState != 1) return std::nullopt;
    ServerActionData turn = PackCommonData(match, viewer, CaromServerAction::SetTurn);
    turn.StrikePosition = holder.StrikerPosition;
    return turn;
}

AnyRecord ShownTo(const Match& match, const Shown& shown, const Client& client) {
    switch (shown.Action) {
        case CaromServerAction::UpdateCoins: return CoinsUpdate(match, client);
        // Dereferenced unchecked: a SetTurn may be shown only while the holder's turn is open.
        case CaromServerAction::SetTurn: return *OpenTurn(match, client);
        case CaromServerAction::Strike: {
            ServerActionData record = PackCommonData(match, client, shown.Action);
            // Angle and place are already in board terms, so each client gets the same numbers.
            record.StrikeAngle = shown.Strike.Angle;
            record.StrikePower = shown.Strike.Power;
            record.StrikePosition = shown.Strike.Position;
            return record;
        }
        case CaromServerAction::HighlightHole: {
            // The rules change scores and turn after reporting the hole, so the kept players are
            // used, found by the client's seat.
            const Client& then = shown.Clients[client.Index];
            ServerActionData record = PackCommonData(match, shown.Clients, shown.ClientTurn, then, shown.Action);
            // Hole numbers turn with the viewer: pocket 3 is 3 for a rotation of 0 and 1 for 180.
            record.intData = HoleAsSeen(shown.IntData, then.Rotation);
            return record;
        }
        default: {
            ServerActionData record = PackCommonData(match, client, shown.Action);
            // Passed on as it is, unlike a hole; for GameEnded it is the winning team.
            record.intData = shown.IntData;
            return record;
        }
    }
}

}  // namespace pelmix::carrom
