// The rules of two-player Hokm as steps on the game's state. No clock and no network: the server decides when.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "games/cards/hokm2/records.h"
#include "platform/async/date_time.h"
#include "protocol/room_settings.h"

namespace pelmix {
class Random;
}

namespace pelmix::hokm2 {

inline constexpr int CardsInDeck = 50;
inline constexpr int CardsBeforeTrump = 5;
inline constexpr int CardsKept = 3;  // After the discard.
inline constexpr int FullHand = 13;
inline constexpr int TricksToWin = 7;
inline constexpr int DefaultTarget = 7;

// A player's time for naming the trump, burning two cards and each draw decision; for following a card, and for
// leading one.
inline constexpr Duration DecisionTime = std::chrono::seconds(10);
inline constexpr Duration PlayCardTime = std::chrono::seconds(10);
inline constexpr Duration LeadTime = std::chrono::seconds(12);

inline constexpr std::array<std::string_view, 4> SuitCodes = {"G", "P", "D", "K"};
inline constexpr std::array<std::string_view, 4> NoTrumpCodes = {"S", "AS", "N", "AN"};
bool IsSuitCode(std::string_view code);
bool IsNoTrumpCode(std::string_view code);

struct Settings {
    int Target = DefaultTarget;  // From `numdast`; below 1 it is 7.
    bool NoTrumps = false;       // From `boolian`.
    static Settings Of(const Net_primaryRoom& room);
};

// Seat 0 is `Player1`, seat 1 `Player2`.
using Seat = int;
std::optional<Seat> SeatOf(const Hokm2_Game& game, std::string_view userId);
const Text& PlayerAt(const Hokm2_Game& game, Seat seat);
Cards& HandOf(Hokm2_Game& game, Seat seat);
const Cards& HandOf(const Hokm2_Game& game, Seat seat);
Cards& OfferedTo(Hokm2_Game& game, Seat seat);
const Cards& OfferedTo(const Hokm2_Game& game, Seat seat);
bool& PickedOf(Hokm2_Game& game, Seat seat);

// The 52 cards without the 2 of "P" and the 5 of "G".
Cards MakeDeck();

// A new game and its first deal; the hakem is drawn.
Hokm2_Game NewGame(const std::string& roomId, const std::string& player1, const std::string& player2,
                   const Settings& settings, Random& random);
// Deals the five cards of a new hand; the hakem's first is drawn again, up to 50 times, while it is below a jack.
void DealHand(Hokm2_Game& game, Random& random);

// False, with nothing changed, for a code that the game does not offer.
bool NameTrump(Hokm2_Game& game, std::string_view code);
// False unless the seat holds five cards and names two distinct ones of them.
bool DiscardTwo(Hokm2_Game& game, Seat seat, const Cards& named);
bool BothDiscarded(const Hokm2_Game& game);
// Opens a draw round: two cards are offered to each seat while the deck has more than three.
void OfferCards(Hokm2_Game& game, Random& random);
// Applies a seat's decision: `Vaziat` 2 takes the hidden card, anything else keeps the shown one.
void TakeOffered(Hokm2_Game& game, Seat seat, int vaziat);
// After a draw round: whether the hands are full and play begins.
bool HandsFull(const Hokm2_Game& game);
void BeginPlay(Hokm2_Game& game);

// The cards that the seat may play: those of the led suit if it has any.
Cards LegalCards(const Hokm2_Game& game, Seat seat);
// The hand's own card of this `ID`, or null.
std::optional<Card> HeldCard(const Hokm2_Game& game, Seat seat, int id);
// False, with nothing changed, unless it is the seat's turn and the card is held and legal. A second card closes the
// trick: it goes to its taker, and with his seventh the hand is scored.
bool PlayCard(Hokm2_Game& game, Seat seat, int id);
bool HandIsOver(const Hokm2_Game& game);

// Seat 0 or 1 for the card that takes the trick of these two.
Seat TrickTaker(const Card& one, const Card& two, std::string_view hokm, std::string_view led);

// After a finished hand: the winner of the game, if one has reached the target.
std::optional<Seat> GameWinner(const Hokm2_Game& game);
// Deals the next hand; the winner of the last one is hakem.
void NextHand(Hokm2_Game& game, Random& random);

}  // namespace pelmix::hokm2
