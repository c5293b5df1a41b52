/*
 * Turns the last event of a game of Uno into the view each receiver is sent. The event makers pair
 * a server action with a `Fill` that adds the event's own fields, and the state's pace keeps the
 * last such event. `UnoTurns::View` builds a base view from the game, then for players and
 * spectators lets `Fill` complete it. Joining viewers, refused movers and records are served from
 * the game alone.
 */
#include "games/cards/uno/views.h"

namespace pelmix::uno {

UnoEvent PenaltyEvent(const std::string& id, int count, const Names& names, bool mayPlay) {
    // The captures are copies, since `Fill` runs later, when a view is made. What he may play is
    // therefore reckoned from the game as it stands then.
    return {ServerAction::AddPenaltyCards, id,
            [id, count, names, mayPlay](const Game& game, const Client& client, ServerActionData& view) {
                view.PenaltyReceiver = id;
                view.PenaltyCardsCount = count;
                // The others learn who drew and how many; the names stop here.
                if (client.clientId != id) return;
                view.PenaltyCards = names;
                if (mayPlay) view.PlayableCards = PlayableNames(game, client);
            }};
}

UnoEvent WinnerEvent(const std::string& winner) {
    return {ServerAction::GameEnded, winner,
            [winner](const Game&, const Client&, ServerActionData& view) { view.Winner = winner; }};
}

UnoEvent TurnEvent(const std::string& player) {
    // `player` only picks the spectators' view. Who gets playable cards depends on `isClientTurn`,
    // so the turn must have passed before a view is made.
    return {ServerAction::SetTurn, player, [](const Game& game, const Client& client, auto& view) {
                if (client.isClientTurn) view.PlayableCards = PlayableNames(game, client);
            }};
}

UnoEvent PlayedEvent(const std::string& id) {
    return {ServerAction::CardPlayed, id,
            [id](const Game&, const Client&, ServerActionData& view) { view.CardPlayer = id; }};
}

UnoEvent ColourEvent(const std::string& id, CardColor color, const std::string& spectatorsFrom, bool bare) {
    return {ServerAction::ColorChanged, spectatorsFrom,
            [id, color](const Game&, const Client&, ServerActionData& view) {
                view.CardPlayer = id;
                view.SelectedColor = color;
            },
            bare};
}

UnoEvent DisposalEvent(const std::string& spectatorsFrom, const std::string& leaver) {
    // `Turn` carries the leaver here, over whatever the base view put there.
    return {ServerAction::DisposePlayer, spectatorsFrom,
            [leaver](const Game&, const Client&, ServerActionData& view) { view.Turn = leaver; }};
}

AnyRecord UnoTurns::View(const State& state, const Viewer& viewer) {
    const Game& game = state.Game;
    const Event& last = state.Pace.Last;
    switch (viewer.What) {
        case Viewer::Kind::Joining: return SpectatorJoinView(game, "");
        case Viewer::Kind::Refused: {
            // `Resync` stands in for the last event's action, and its `Fill` is not run again.
            ServerActionData view = PlayerView(game, viewer.UserId, ServerAction::Resync);
            if (const Client* client = FindClient(game, viewer.UserId); client && client->isClientTurn) {
                view.PlayableCards = PlayableNames(game, *client);
            }
            return view;
        }
        case Viewer::Kind::Player: {
            ServerActionData view = PlayerView(game, viewer.UserId, last.What);
            const Client* client = FindClient(game, viewer.UserId);
            if (last.Fill && client) last.Fill(game, *client, view);
            return view;
        }
        case Viewer::Kind::Spectator: {
            if (last.BareColour) {
                ServerActionData view{.ServerAction = ServerAction::ColorChanged,
                                      .LastPlayedCard = game.lastPlayedCard.cardName};
                // `Fill` must be given a client, but the one from `ColourEvent` ignores it, so the
                // first at hand serves.
                if (last.Fill && !game.clients.empty()) last.Fill(game, game.clients.front(), view);
                return view;
            }
            ServerActionData view = PlayerView(game, last.SpectatorsFrom, last.What);
            if (const Client* from = FindClient(game, last.SpectatorsFrom); from && last.Fill) {
                last.Fill(game, *from, view);
            }
            // The view was filled as that player's own, drawn penalty cards included, so it must
            // go through `SpectatorCopy` first.
            return SpectatorCopy(game, std::move(view));
        }
        case Viewer::Kind::Record:
        default: break;
    }
    // A record shows every hand at once, so each card is prefixed with its owner's id and a colon.
    ServerActionData view = SpectatorJoinView(game, "");
    std::vector<std::string> hands;
    for (const Client& client : game.clients) {
        for (const Card& card : client.cards) hands.push_back(client.clientId + ":" + card.cardName);
    }
    view.InHandCards = hands;
    return view;
}

std::vector<OwnedHand<std::vector<Card>>> UnoTurns::Hands(State& state) {
    return HandsOf(state.Game.clients, &Client::clientId, &Client::cards);
}

}  // namespace pelmix::uno
