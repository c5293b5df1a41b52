/*
 * Keeps the state of a game and applies the rules to it: dealing, drawing, playing a card, passing
 * the turn and taking leavers out, and it builds the views sent to players and spectators. The
 * turn is held twice, as the index clientTurn and as the isClientTurn mark; OpenNextTurn sets
 * both, while TurnAround and TurnAfterLeaver move only the index. Those two therefore prepare the
 * step that OpenNextTurn completes. Cards go from availableCards to a hand, then through PlayOut
 * to usedCards, and Refill brings them back.
 */
#include "games/cards/uno/rules.h"

#include <algorithm>

#include "platform/text/strings.h"

namespace pelmix::uno {

// The pointer leads into game.clients, so it must not be used after a client has been added or
// removed.
Client* FindClient(Game& game, std::string_view clientId) {
    const auto found = std::ranges::find(game.clients, clientId, &Client::clientId);
    return found == game.clients.end() ? nullptr : &*found;
}

const Client* FindClient(const Game& game, std::string_view clientId) {
    return FindClient(const_cast<Game&>(game), clientId);
}

const Client* AtTurn(const Game& game) {
    const auto found = std::ranges::find(game.clients, true, &Client::isClientTurn);
    return found == game.clients.end() ? nullptr : &*found;
}

// A position is an index into the clients still in play, not a seat. Among 4, position 0 moves to
// 1 when turnFromRight is set and to 3 when it is not.
int NextPosition(const Game& game, int position) {
    const int n = static_cast<int>(game.clients.size());
    return game.turnFromRight ? (position + 1) % n : (position + n - 1) % n;
}

bool IsCardPlayable(const Game& game, const Card& card) {
    const Card& top = game.lastPlayedCard;
    // The early return shuts out colour and number matches while a penalty is due, and plain wilds
    // with them.
    if (game.penalty >= 1) return card.IsDraw() && top.IsDraw();
    // Action faces are numbers too, so a skip matches a skip of another colour by its number 12.
    return card.cardNumber == top.cardNumber || card.cardColor == top.cardColor || card.IsWild();
}

Names PlayableNames(const Game& game, const Client& client) {
    Names names;
    for (const Card& card : client.cards) {
        if (IsCardPlayable(game, card)) names.push_back(card.cardName);
    }
    return names;
}

bool CanPlay(const Game& game, const Client& client) {
    return std::ranges::any_of(client.cards, [&](const Card& card) { return IsCardPlayable(game, card); });
}

bool StartGame(Game& game, Random& random) {
    game.availableCards = AllCards();
    game.usedCards.clear();
    game.turnFromRight = false;
    game.penalty = 0;
    // Only the id and the seat survive; hands and turn marks go back to their defaults.
    for (Client& client : game.clients) client = {.clientId = client.clientId, .seat = client.seat};

    std::vector<int> numbers;
    for (int i = 0; i < std::ssize(game.availableCards); ++i) {
        if (game.availableCards[i].IsNumber()) numbers.push_back(i);
    }
    if (numbers.empty()) return false;
    // The opening card never goes to the discards, so it does not come back.
    const int opening = random.Pick(numbers);
    // The card is copied before the erase, which shifts the later cards into its place.
    game.lastPlayedCard = game.availableCards[opening];
    game.availableCards.erase(game.availableCards.begin() + opening);
    return true;
}

namespace {

void Refill(Game& game) {
    // With fewer than two discards there is nothing beneath the top card to give back. With ten,
    // nine return to the draw pile and the top one stays.
    if (game.usedCards.size() >= 2) {
        const Card top = game.usedCards.back();
        game.usedCards.pop_back();
        for (Card& card : game.usedCards) {
            // A wild may carry the colour named for it; without this reset it would be drawn again
            // as a card of that colour.
            if (card.IsWild()) card.cardColor = CardColor::None;
        }
        std::ranges::move(game.usedCards, std::back_inserter(game.availableCards));
        game.usedCards = {top};
    } else {
        // Fresh copies: more than one of a card may now be in play.
        std::ranges::copy(AllCards(), std::back_inserter(game.availableCards));
    }
}

}  // namespace

std::vector<Card> DrawCards(Game& game, Client& client, int count, Random& random) {
    std::vector<Card> drawn;
    for (int i = 0; i < count; ++i) {
        // Checked before each card, so one draw can empty the pile and go on from the refilled
        // one. Refill adds at least one card, which keeps the range for the index above zero.
        if (game.availableCards.empty()) Refill(game);
        const int at = random.Next(static_cast<int>(game.availableCards.size()));
        drawn.push_back(game.availableCards[at]);
        client.cards.push_back(game.availableCards[at]);
        game.availableCards.erase(game.availableCards.begin() + at);
    }
    return drawn;
}

namespace {

Names NamesOf(const std::vector<Card>& cards) {
    Names names;
    for (const Card& card : cards) names.push_back(card.cardName);
    return names;
}

// Looks up by the seat fixed at the start, which stops matching the position in clients once
// somebody has left.
const Client* AtSeat(const Game& game, int seat) {
    const auto found = std::ranges::find(game.clients, seat, &Client::seat);
    return found == game.clients.end() ? nullptr : &*found;
}

OtherClientData SeatEntry(const Client& client) {
    return {.ClientId = client.clientId, .Cards = static_cast<int>(client.cards.size())};
}

// Holds what everybody may see. Turn stays empty while nobody is marked at turn, as in a game
// fresh from NewGame.
ServerActionData CommonView(const Game& game, ServerAction action) {
    const Client* atTurn = AtTurn(game);
    return {.RoomId = game.roomId,
            .ServerAction = action,
            .LastPlayedCard = game.lastPlayedCard.cardName,
            .Penalty = game.penalty,
            .Turn = atTurn ? Text(atTurn->clientId) : Text(),
            .IsRightCycle = game.turnFromRight};
}

}  // namespace

ServerActionData PlayerView(const Game& game, std::string_view player, ServerAction action) {
    const Client* client = FindClient(game, player);
    if (!client) return {};
    ServerActionData view = CommonView(game, action);
    view.ClientId = client->clientId;
    view.InHandCards = NamesOf(client->cards);
    // The seats after his own, round the table, with an empty entry where somebody has left.
    std::vector<OtherClientData> others;
    // Runs over the original seats, so places at the table do not shift when somebody leaves: seat
    // 2 of 4 lists seats 3, 0 and 1.
    for (int step = 1; step < game.seats; ++step) {
        const Client* other = AtSeat(game, (client->seat + step) % game.seats);
        others.push_back(other ? SeatEntry(*other) : OtherClientData{});
    }
    view.OtherClients = std::move(others);
    return view;
}

// Takes the view by value, so the player's own view keeps its cards. PenaltyCardsCount is left in,
// so spectators learn how many cards were drawn but not which.
ServerActionData SpectatorCopy(const Game& game, ServerActionData view) {
    view.InHandCards = Names();
    view.PenaltyCards = Names();
    view.PlayableCards.reset();
    std::vector<OtherClientData> everybody;
    for (const Client& client : game.clients) everybody.push_back(SeatEntry(client));
    view.OtherClients = std::move(everybody);
    return view;
}

ServerActionData SpectatorJoinView(const Game& game, const std::string& spectator) {
    ServerActionData view = SpectatorCopy(game, CommonView(game, ServerAction::SetTurn));
    view.ClientId = spectator;
    // SpectatorCopy sets an empty list here; a spectator who has just come has no penalty to be
    // told of.
    view.PenaltyCards.reset();
    return view;
}

bool IsNamedColor(CardColor color) {
    return std::ranges::find(NamedColors, color) != std::end(NamedColors);
}

Client& OpenNextTurn(Game& game) {
    for (Client& client : game.clients) client.isClientTurn = false;
    // The index may point past the end after clients have left, so it is brought back to the last
    // one before the step. At least one client must remain.
    game.clientTurn = NextPosition(game, std::min<int>(game.clientTurn, std::ssize(game.clients) - 1));
    Client& player = game.clients[game.clientTurn];
    player.isClientTurn = true;
    player.hasPlayedTurn = false;
    return player;
}

const Client* Emptied(const Game& game) {
    const auto found = std::ranges::find_if(game.clients, [](const Client& client) { return client.cards.empty(); });
    return found == game.clients.end() ? nullptr : &*found;
}

// The card must be in the hand, because erasing at the end iterator is undefined. `card` must also
// be a copy and not a reference into player.cards, since the erase shifts that hand before the
// card is put on the pile. One card goes even if the hand holds two of the same name.
void PlayOut(Game& game, Client& player, const Card& card) {
    player.cards.erase(std::ranges::find(player.cards, card.cardName, &Card::cardName));
    game.usedCards.push_back(card);
    game.lastPlayedCard = card;
    player.hasPlayedTurn = true;
    player.selectingColor = card.IsWild();
}

std::optional<Removed> RemoveClient(Game& game, std::string_view clientId) {
    const auto found = std::ranges::find(game.clients, clientId, &Client::clientId);
    if (found == game.clients.end()) return std::nullopt;
    // Position and mark are read before the erase, which invalidates the iterator.
    const Removed removed{.Position = static_cast<int>(found - game.clients.begin()), .WasAtTurn = found->isClientTurn};
    game.clients.erase(found);
    return removed;
}

void TurnAfterLeaver(Game& game, const Removed& removed) {
    const int position = removed.Position;
    if (!removed.WasAtTurn) {
        if (const Client* atTurn = AtTurn(game)) {
            game.clientTurn = static_cast<int>(atTurn - game.clients.data());
        } else if (game.clientTurn > position) {
            // The clients behind the leaver have moved down by one: an index of 2 becomes 1 when
            // position 1 leaves.
            --game.clientTurn;
        }
        return;
    }
    game.penalty = 0;
    const int count = static_cast<int>(game.clients.size());
    // Points at the place just before the player who is due, so that OpenNextTurn steps onto him.
    // When position 1 of 4 leaves with turnFromRight set, the index becomes 0 and the next step
    // reaches 1, where the former position 2 now sits. Somebody must still be in play.
    game.clientTurn = game.turnFromRight ? (position - 1 < 0 ? count - 1 : position - 1) : position % count;
}

std::optional<Game> NewGame(const std::string& roomId, const std::vector<std::string>& players, Random& random) {
    Game game{.roomId = roomId, .seats = static_cast<int>(players.size())};
    for (int seat = 0; seat < std::ssize(players); ++seat) game.clients.push_back({players[seat], seat});
    if (!StartGame(game, random)) return std::nullopt;
    // After the opening card 51 remain, enough for seven hands of 7; the eighth hand runs the pile
    // dry after two cards, and Refill adds a fresh deck because there are no discards yet.
    for (Client& client : game.clients) DrawCards(game, client, HandSize, random);
    return game;
}

Client* StillToPlay(Game& game) {
    Client* player = const_cast<Client*>(AtTurn(game));
    return player && !player->hasPlayedTurn ? player : nullptr;
}

// Call it only for a reverse or a skip, since the second branch moves the index for any other card
// as well. OpenNextTurn then steps once more: between two players the index goes 0, 1, 0 and the
// same player has another turn.
void TurnAround(Game& game, const Card& card) {
    if (card.cardNumber == Reverse && game.clients.size() != 2) {
        game.turnFromRight = !game.turnFromRight;
    } else {
        game.clientTurn = NextPosition(game, game.clientTurn);
    }
}

}  // namespace pelmix::uno
