// The state of one game of Uno, and the rules that read and change it. No clock, no network.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/cards/uno/records.h"
#include "platform/async/date_time.h"
#include "platform/async/random.h"

namespace pelmix::uno {

// A player's time for each turn; the server then plays for him.
inline constexpr Duration TurnTime = std::chrono::seconds(10);

inline constexpr int HandSize = 7;

struct Client {
    std::string clientId;
    int seat = 0;  // Position at the start of the game; it stays when others leave.
    std::vector<Card> cards;
    bool isClientTurn = false;
    bool hasPlayedTurn = false;
    bool selectingColor = false;
};

struct Game {
    std::string roomId;
    int seats = 0;                // Players at the start.
    std::vector<Client> clients;  // Those still in play, in seat order.
    Card lastPlayedCard;
    std::vector<Card> availableCards;  // Drawn from at random.
    std::vector<Card> usedCards;
    int clientTurn = 0;
    bool turnFromRight = false;
    int penalty = 0;
};

Client* FindClient(Game& game, std::string_view clientId);
const Client* FindClient(const Game& game, std::string_view clientId);
// The one marked at turn, or null.
const Client* AtTurn(const Game& game);
int NextPosition(const Game& game, int position);

// The top card may be a wild with its named colour; under a penalty only a draw card answers a draw card.
bool IsCardPlayable(const Game& game, const Card& card);
Names PlayableNames(const Game& game, const Client& client);
bool CanPlay(const Game& game, const Client& client);

// A new game: fresh copies of the deck, nobody at turn, and a number card on top. False if the deck had none.
bool StartGame(Game& game, Random& random);
bool IsNamedColor(CardColor color);
// The players in their seats, each dealt his hand, and the first card turned; null where the deck cannot open.
std::optional<Game> NewGame(const std::string& roomId, const std::vector<std::string>& players, Random& random);
// The one at turn while he has not played yet, or null.
Client* StillToPlay(Game& game);
// A reverse turns the direction round, or skips the other of two; a skip passes over the next player.
void TurnAround(Game& game, const Card& card);
// The turn passes on to the next in play, who has not played yet.
Client& OpenNextTurn(Game& game);
// The one who has played his last card, or null.
const Client* Emptied(const Game& game);
// The card leaves the player's hand onto the pile; a wild card waits for his colour.
void PlayOut(Game& game, Client& player, const Card& card);
// Takes a leaver out of play: where he sat and whether it was his turn, or null for one not in play.
struct Removed {
    int Position = 0;
    bool WasAtTurn = false;
};
std::optional<Removed> RemoveClient(Game& game, std::string_view clientId);
// Whose turn it is once a leaver is out: the same player's, or whoever came after him, with nothing due.
void TurnAfterLeaver(Game& game, const Removed& removed);
// Draws `count` cards into the hand, refilling the draw pile from the discards or a fresh deck when it runs dry.
std::vector<Card> DrawCards(Game& game, Client& client, int count, Random& random);

// The view of one player; an empty one for anybody not in the game.
ServerActionData PlayerView(const Game& game, std::string_view player, ServerAction action);
// A copy for spectators: no hands, and every player still in the game in seat order.
ServerActionData SpectatorCopy(const Game& game, ServerActionData view);
// What a spectator is sent when he comes.
ServerActionData SpectatorJoinView(const Game& game, const std::string& spectator);

}  // namespace pelmix::uno
