/*
 * Builds the messages that show a monopoly table to one client. PackCommonData fills the part
 * common to such messages, and FullState adds what a returning client needs to resume, choosing
 * the action from the turn states. AddBoard appends tile owners and levels, and must run once per
 * message or the lists would double.
 */
#include "games/board/monopoly/play.h"

namespace pelmix::monopoly {

ServerActionDataMonopoly MonopolyLook::PackCommonData(const Client& client, ServerAction action) const {
    ServerActionDataMonopoly data;
    data.RoomId = _seen.RoomId;
    data.ClientId = client.Id;
    // Current() needs a seat to name, so Turn keeps its default while the table is empty.
    if (!_seen.Board.clients.empty()) data.Turn = _seen.Board.Current().Id;
    data.ServerAction = int(action);
    for (const Client& c : _seen.Board.clients) {
        data.Clients.push_back(
            {c.Id, c.Name, c.PawnPosition, c.Balance, c.PunishmentTurns, GetNetWorth(_seen.Board.Tiles, c)});
    }
    // Rounds left: 20 rounds with 5 passed gives 15. A round setting below 1 gives -1.
    data.round = _seen.Board.rounds < 1 ? -1 : _seen.Board.rounds - _seen.Board.passedRounds;
    data.net = _seen.Board.targetNetWorth;
    if (action == ServerAction::SetTurn) AddBoard(data);
    return data;
}

void MonopolyLook::AddBoard(ServerActionDataMonopoly& data) const {
    // A square without a tile still adds an entry, so list positions match board squares.
    for (const auto& tile : _seen.Board.Tiles) {
        data.owners.push_back(tile ? tile->Owner : "");
        data.levels.push_back(tile ? tile->Level : 0);
    }
}

// One who comes back to an offered tile or fine, a trade of his own or an offer to answer can still take it up.
Net_MonopolyData MonopolyLook::FullState(const Client& client) const {
    const Client& current = _seen.Board.Current();
    const int square = current.PawnPosition;
    const bool tileOffered = current.TurnState == TurnState::Offered && HasTile(_seen.Board.Tiles, square) &&
                             _seen.Board.Tiles[square]->Owner.empty();
    const bool fineOffered = current.TurnState == TurnState::FineOffered;
    const bool answering = client.TurnState == TurnState::Answering;
    ServerAction action = ServerAction::Temporary;
    // Later lines override earlier ones. Answering comes last because it concerns the returning
    // client, while the others follow the current player.
    if (current.TurnState == TurnState::Choosing) action = ServerAction::SetTurn;
    if (tileOffered) action = ServerAction::OfferTile;
    if (fineOffered) action = ServerAction::OfferPayFine;
    if (current.TurnState == TurnState::Trading) action = ServerAction::TradeStart;
    if (answering) action = ServerAction::TradeOffer;
    ServerActionDataMonopoly data = PackCommonData(client, action);
    data.text = _seen.Narration;
    // PackCommonData has already added the board for SetTurn.
    if (action != ServerAction::SetTurn) AddBoard(data);
    if (tileOffered) {
        const MonopolyTile& tile = *_seen.Board.Tiles[square];
        data.strings = {tile.Name};
        data.ints = {square, tile.Price, tile.Rent};
    }
    if (fineOffered || action == ServerAction::TradeStart) data.strings = {current.Id};
    if (fineOffered) data.ints = {JailFine};
    if (answering) {
        data.ints = OfferInts(_seen.Board.StoredOffer());
        data.strings = {current.Name};
    }
    return {.serverActionData = data};
}

}  // namespace pelmix::monopoly
