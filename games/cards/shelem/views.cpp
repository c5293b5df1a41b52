/*
 * Turns the true game into the records that each viewer may see. TableView fills what is common to
 * the whole table, PlayerView adds one seat's own cards, and SpectatorView adds hand sizes alone.
 * SeatView picks between them and lays the last event over the result, so an announcement can
 * differ from the state beneath it. Hands and Redealable answer the kit's questions about who
 * holds which cards.
 */
#include "games/cards/shelem/views.h"

#include "games/cards/shelem/turns.h"

namespace pelmix::shelem {
namespace {

OtherClientsData SizeOf(const ShelemGameState& game, int position) {
    // Callers pass a seat plus an offset, up to 6, so the index is wrapped here.
    const ShelemClient& client = game.Clients[position % SeatCount];
    return {client.ClientId, static_cast<int>(client.Cards.size())};
}

// `team` decides which side counts as "this" in the won cards and scores; it must be 0 or 1, as
// the other side is 1 - team.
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
    // Left at its default while the bidding has not settled on a hakem.
    if (game.Hakem) view.Hakem = game.Clients[*game.Hakem].ClientId;
    for (const PlayedCard& played : game.PlayedCards)
        view.PlayedCards.push_back(NameOf(played.card) + "|" + played.player);
    const Hand& ours = WonCardsOf(game, team);
    const Hand& theirs = WonCardsOf(game, 1 - team);
    // Four cards make a trick, so 12 won cards show as 3; a remainder is cut off.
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
    // The seat opposite comes first, then the next and the previous one: for position 3 that is 1,
    // 0, 2.
    for (int offset : {2, 1, 3}) view.OtherClients.push_back(SizeOf(game, position + offset));
    return view;
}

ServerActionDataShelem SpectatorView(const ShelemGameState& game, ServerActionShelem action) {
    // A spectator has no side, so team 0 stands as "this" team.
    ServerActionDataShelem view = TableView(game, action, 0);
    view.ClientId = "";
    view.IsSpectatorData = true;
    for (int position = 0; position < SeatCount; ++position) view.OtherClients.push_back(SizeOf(game, position));
    return view;
}

AnyRecord ShelemTurns::SeatView(const State& state, std::optional<int> seat) {
    const Event& event = state.Pace.Last;
    const ShelemGameState& game = state.Game;
    // An empty record for an event kept from spectators, such as the notice that all four passed.
    if (!seat && !event.ToSpectators) return {};
    ServerActionDataShelem view = seat ? PlayerView(game, *seat, event.Action) : SpectatorView(game, event.Action);
    if (event.HakemNamed) {
        view.IsSurShelemHakem = seat && event.Doubled;
        // Both sides are optional, so `seat` is tested first: a spectator's empty seat would equal
        // an unset hakem. After a double the widow is empty, which clears the list.
        if (seat && seat == game.Hakem) view.PlayedCards = event.Widow;
    }
    // The answer just given replaces the standing bid: a pass after a bid of 100 shows as the
    // pass, while the game keeps 100.
    if (event.Target) view.Target = *event.Target;
    // In the last view Turn carries the winners' ids instead of the player to move.
    if (event.Action == ServerActionShelem::GameEnded) view.Turn = event.Winners;
    return view;
}

// The entries for the widow and the discards point into `state`, so they must not outlive it.
std::vector<OwnedHand<Hand>> ShelemTurns::Hands(State& state) {
    ShelemGameState& game = state.Game;
    std::vector<OwnedHand<Hand>> hands = HandsOf(game.Clients, &ShelemClient::ClientId, &ShelemClient::Cards);
    // The widow and the discards are the hakem's alone once he has taken them, and nobody's before.
    const std::string hakem = game.Hakem ? game.Clients[std::size_t(*game.Hakem)].ClientId : "";
    hands.push_back({hakem, &game.AvailableCards});
    hands.push_back({hakem, &game.Discards});
    return hands;
}

bool ShelemTurns::Redealable(const State& state, const std::string& player) {
    const ShelemGameState& game = state.Game;
    if (game.GameState != Playing || game.Clients.size() < 3) return false;
    // An id without a seat is not found and gets false.
    const auto own = std::ranges::find(game.Clients, player, &ShelemClient::ClientId);
    return own != game.Clients.end() && own->Cards.size() >= 2;
}

}  // namespace pelmix::shelem
