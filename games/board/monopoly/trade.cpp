/*
 * Runs a trade as a chain of timed steps, from the opener's choice of partner to the payment. The
 * opener is put in Trading and names a partner, and a valid offer is stored in the game while the
 * partner is put in Answering. Accepting it moves coins and tiles; a timeout or an offer that no
 * longer holds goes through EndTradeInternal. Both endings schedule the next turn. The chosen seat
 * and the stored offer are the state these methods share, so each method checks turn states before
 * acting on them.
 */
#include "games/board/monopoly/play.h"

#include <algorithm>

#include "games/board/monopoly/texts.h"
#include "platform/async/random.h"
#include "protocol/game_types.h"

namespace pelmix::monopoly {

using namespace serving;

// ---- Trade

void MonopolyPlay::ResetTrade() {
    // Minus one fails the range check in TradeSendOffer, so an offer sent before a partner is
    // chosen goes nowhere.
    game.tradeSelectedPlayer = -1;
    game.StoreOffer({});
}

void MonopolyPlay::OpenTrade(Client& client) {
    StartStep(TradeWait, Next::TradeTimeout);
    // Clears what an earlier trade left, since TradeAccept finishes without resetting the partner
    // or the offer.
    ResetTrade();
    client.TurnState = TurnState::Trading;
    SendToAll(ServerAction::TradeStart, client.Index, [&](auto& data) { data.strings = {client.Id}; });
    if (!IsRobotId(client.Id)) return;
    const int seat = client.Index;
    const std::optional<int> partner = SelectTradePartner(game, client, _chance);
    if (!partner) return RobotAct(seat, ClientActionMonopoly::Skip);
    // A robot's partner is set directly here, without the properties request a person makes;
    // RobotOffer and TradeSendOffer both read it.
    game.tradeSelectedPlayer = *partner;
    StartStep(RandomSeconds(2, 3), Next::RobotOffer, seat);
}

void MonopolyPlay::RobotOffer(int seat) {
    Say("AI " + game.clients[seat].Id + " generating offer");
    const auto offer = GenerateTradeOffer(game, game.clients[seat], game.tradeSelectedPlayer, _chance);
    if (!offer) {
        Say("AI " + game.clients[seat].Id + " offer null, skipping");
        return RobotAct(seat, ClientActionMonopoly::Skip);
    }
    Say("AI " + game.clients[seat].Id + " offer generated, sending");
    RobotAct(seat, ClientActionMonopoly::TradeSendOffer, 0, *offer);
}

void MonopolyPlay::TradeGetPlayerProperties(Client& client, int partner) {
    if (client.Index != game.clientTurn || client.TurnState != TurnState::Trading) return;
    // Only another seat that is still in play can be a partner.
    if (partner < 0 || partner >= int(game.clients.size()) || partner == client.Index ||
        !game.clients[partner].InPlay())
        return;
    game.tradeSelectedPlayer = partner;
    const Client& other = game.clients[partner];
    // Both balances come first, the asker's before the partner's, then the partner's tiles:
    // balances 500 and 300 with tiles 6 and 8 give {500, 300, 6, 8}.
    Array<int> ints{client.Balance, other.Balance};
    for (int i : TilesOwnedBy(game.Tiles, other.Id)) ints.push_back(i);
    SendTo(client, ServerAction::TradePlayerProperties, [&](auto& data) {
        data.ints = ints;
        data.strings = {other.Id};
    });
}

void MonopolyPlay::TradeSendOffer(Client& client, const std::vector<int>& ints) {
    if (client.Index != game.clientTurn || client.TurnState != TurnState::Trading) return;
    Say("TradeSendOffer | client " + client.Id + " sending offer");
    const int partner = game.tradeSelectedPlayer;
    if (partner < 0 || partner >= int(game.clients.size())) {
        return Say("TradeSendOffer | Invalid tradeSelectedPlayer: " + std::to_string(partner));
    }
    const std::optional<Offer> offer = ReadOffer(ints);
    // A refused offer changes no state and leaves the running step alone, so the opener is still
    // Trading and can send another.
    if (!offer || !OfferHolds(game, *offer, client.Index, partner)) {
        return Say("OnClientAction | TradeSendOffer | offer refused");
    }
    Client& other = game.clients[partner];
    // Leaving Trading makes the check at the top drop a second offer while the partner is
    // answering.
    client.TurnState = TurnState::Idle;
    other.TurnState = TurnState::Answering;
    CancelStep();
    game.StoreOffer(*offer);
    // What the partner reads is rebuilt from what was kept, never the sender's own numbers.
    SendTo(other, ServerAction::TradeOffer, [&](auto& data) {
        data.ints = OfferInts(game.StoredOffer());
        data.strings = {client.Name};
    });
    SendToAll(ServerAction::Temporary, client.Index,
              [&](auto& data) { data.text = P(client.Index) + " یک پیشنهاد تبادل به " + P(partner) + " ارسال کرد."; });
    if (IsRobotId(other.Id)) {
        StartStep(RandomSeconds(2, 3), Next::RobotAnswer, partner);
    } else {
        StartStep(AnswerWait, Next::AnswerTimeout, partner);
    }
}

void MonopolyPlay::AnswerTimeout(int partner) {
    // Does nothing once the partner has stopped answering, so a late timeout cannot end a settled
    // trade.
    if (game.clients[partner].TurnState != TurnState::Answering) return;
    Say("TradeOffer timeout for human receiver " + game.clients[partner].Id);
    EndTradeInternal(AnswerTimedOut);
}

void MonopolyPlay::TradeAccept(Client& client) {
    // The one who accepts is not the seat whose turn it is, so the check is on the chosen partner,
    // not on clientTurn.
    if (client.TurnState != TurnState::Answering || client.Index != game.tradeSelectedPlayer) return;
    Client& opener = game.Current();
    // Owners and players may have changed while the offer waited.
    if (!OfferHolds(game, game.StoredOffer(), opener.Index, client.Index)) {
        client.TurnState = TurnState::Idle;
        return EndTradeInternal(OfferRefused);
    }
    client.TurnState = TurnState::Idle;
    opener.TurnState = TurnState::Idle;
    CancelStep();
    const Offer offer = game.StoredOffer();
    // Give and Receive are seen from the opener's side. Giving 100 and receiving 30 adds 70 to the
    // partner and takes 70 from the opener, so the total stays the same.
    client.Balance += offer.GiveCoins - offer.ReceiveCoins;
    opener.Balance += offer.ReceiveCoins - offer.GiveCoins;
    for (int i : offer.GiveTiles) game.Tiles[i]->Owner = client.Id;
    for (int i : offer.ReceiveTiles) game.Tiles[i]->Owner = opener.Id;
    // Rents are updated after both owner loops, so no group is worked out from a half-finished
    // swap.
    for (int i : offer.GiveTiles) UpdateGroupRent(i);
    for (int i : offer.ReceiveTiles) UpdateGroupRent(i);
    // The two counts lead so that a reader can split the list: giving tile 5 for tiles 6 and 8
    // gives {1, 2, 5, 6, 8}.
    Array<int> ints{int(offer.GiveTiles.size()), int(offer.ReceiveTiles.size())};
    ints.insert(ints.end(), offer.GiveTiles.begin(), offer.GiveTiles.end());
    ints.insert(ints.end(), offer.ReceiveTiles.begin(), offer.ReceiveTiles.end());
    SendToAll(ServerAction::TradeSuccess, client.Index, [&](auto& data) {
        data.ints = ints;
        data.strings = {opener.Id, client.Id};
        data.text = P(opener.Index) + " با " + P(client.Index) + " مبادله کردند.";
    });
    StartStep(AfterTradeWait, Next::NextTurn);
}

void MonopolyPlay::EndTradeInternal(const std::string& message) {
    CancelStep();
    // Frees whichever side is still waiting, opener or partner, and leaves other turn states as
    // they are.
    for (Client& client : game.clients) {
        if (client.TurnState == TurnState::Trading || client.TurnState == TurnState::Answering)
            client.TurnState = TurnState::Idle;
    }
    ResetTrade();
    SendToAll(ServerAction::TradeEnd, game.clientTurn, [&](auto& data) {
        data.ints = {0};
        data.text = message;
    });
    StartStep(AfterTradeEndWait, Next::NextTurn);
}

}  // namespace pelmix::monopoly
