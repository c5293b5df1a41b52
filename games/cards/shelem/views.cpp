#include "games/cards/shelem/views.h"

namespace pelmix::shelem {
namespace {

OtherClientsData SizeOf(const ShelemGameState& game, int position) {
    const ShelemClient& client = game.Clients[position % SeatCount];
    return {client.ClientId, static_cast<int>(client.Cards.size())};
}

ServerActionDataShelem TableView(const ShelemGameState& game, ServerActionShelem action, int team) {
    ServerActionDataShelem view{.RoomId = game.RoomId,
                                .ServerAction = action,
                                .GameState = game.GameState,
                                .Turn = game.Clients[game.ClientTurn].ClientId,
                                .Hokm = SuitName(game.Hokm),
                                .CurrentPlaySuit = SuitName(game.PlaySuit),
                                .Target = game.Target,
                                .Jokers = game.Jokers,
                                .AllowJokerLead = game.AllowJokerLead,
                                .ScoreboardData = game.ScoreboardData};
    if (game.Hakem) view.Hakem = game.Clients[*game.Hakem].ClientId;
    for (const PlayedCard& played : game.PlayedCards)
        view.PlayedCards.push_back(NameOf(played.card) + "|" + played.player);
    const Hand& ours = WonCardsOf(game, team);
    const Hand& theirs = WonCardsOf(game, 1 - team);
    view.thisTeamWonCards = static_cast<int>(ours.size()) / 4;
    view.otherTeamWonCards = static_cast<int>(theirs.size()) / 4;
    view.thisTeamCurrentScore = CardsScore(ours);
    view.otherTeamCurrentScore = CardsScore(theirs);
    return view;
}

}  // namespace

ServerActionDataShelem PlayerView(const ShelemGameState& game, int position, ServerActionShelem action) {
    const ShelemClient& client = game.Clients[position];
    ServerActionDataShelem view = TableView(game, action, client.TeamIndex);
    view.ClientId = client.ClientId;
    view.TeamIndex = client.TeamIndex;
    view.ClientCards = NamesOf(client.Cards);
    for (int offset : {2, 1, 3}) view.OtherClients.push_back(SizeOf(game, position + offset));
    return view;
}

ServerActionDataShelem SpectatorView(const ShelemGameState& game, ServerActionShelem action) {
    ServerActionDataShelem view = TableView(game, action, 0);
    view.ClientId = "";
    view.IsSpectatorData = true;
    for (int position = 0; position < SeatCount; ++position) view.OtherClients.push_back(SizeOf(game, position));
    return view;
}

}  // namespace pelmix::shelem
