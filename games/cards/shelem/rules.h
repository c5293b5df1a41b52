// The state of a game of Shelem and the steps that change it. No clock and no network: the server decides when.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/cards/shelem/records.h"
#include "games/kit/cards/tricks.h"
#include "platform/async/date_time.h"
#include "protocol/room_settings.h"

namespace pelmix {
class Random;
}

namespace pelmix::shelem {

using cards::Card, cards::CardSuit, cards::Hand;

inline constexpr int SeatCount = 4;
// The scores that a game may be played to; any other is played to the middle one.
inline constexpr std::array<int, 3> WinScoresWithoutJokers = {335, 665, 1000};
inline constexpr std::array<int, 3> WinScoresWithJokers = {400, 800, 1200};
inline constexpr int CardsDealt = 12;
inline constexpr int TricksInHand = 12;
inline constexpr int BidStep = 5;

// A player's time for a bid, for each card, and for the discard.
inline constexpr Duration BidTime = std::chrono::seconds(20);
inline constexpr Duration PlayTime = std::chrono::seconds(10);
inline constexpr Duration DiscardTime = std::chrono::seconds(30);
// The answers that are no bid.
inline constexpr int Pass = -1;
inline constexpr int AllPassedNotice = -2;
inline constexpr int Double = -3;
// `GameState` before and during trick play.
inline constexpr int Bidding = 0;
inline constexpr int Playing = 2;

// What a player has to do (`TurnState`).
enum TurnStates { Idle = 0, MustBid = 1, MustPlay = 2, HasPlayed = 3, MustDiscard = 4 };

// "Spear", "Heart", "Diamond", "Club" or "None".
std::string_view SuitName(CardSuit suit);
// Null for anything but the four suit names.
std::optional<CardSuit> ReadSuitName(std::string_view name);
// The suits in the order in which ties are broken.
inline constexpr std::array<CardSuit, 4> SuitOrder = {CardSuit::Spades, CardSuit::Hearts, CardSuit::Diamonds,
                                                      CardSuit::Clubs};

// Null for a name whose rest is no whole number.
std::optional<Card> ReadCard(std::string_view name);
std::string NameOf(Card card);
std::vector<std::string> NamesOf(const Hand& hand);

// The 52 cards from "s1" to "c13", and "s15", "h16" after them with jokers.
Hand AllGameCards(bool jokers);

int Pts(Card card);
// 5 for every four cards, and the points of each.
int CardsScore(const Hand& cards);
// Whether `card` takes `other` in a trick of the led suit under the hokm.
bool Beats(Card card, Card other, CardSuit led, CardSuit hokm);

// What the room's maker chose.
struct Settings {
    bool Jokers = false;
    bool AllowJokerLead = false;
    int WinScore = 665;

    static Settings Of(const Net_primaryRoom& room);
};

// The numbers that depend on the jokers.
struct Numbers {
    int Cards;  // In play.
    int Widow;  // Also what the hakem discards.
    int LowestBid;
    int HighestBid;  // Declares shelem.
    int Stake;       // Of a shelem; twice that after a double.
};
Numbers NumbersOf(bool jokers);

struct PlayedCard {
    Card card;
    std::string player;
};

struct ShelemClient {
    std::string ClientId;
    Hand Cards;  // In the order received.
    int TurnState = Idle;
    int TeamIndex = 0;
    bool Passed = false;
};

struct ShelemGameState {
    std::string RoomId;
    bool Jokers = false;
    int WinScore = 665;
    bool AllowJokerLead = false;
    std::vector<ShelemClient> Clients;  // The four positions; turns run downwards.
    Hand AvailableCards;                // Undealt; after the deal the widow.
    Hand Discards;                      // The hakem's discards of this hand, kept apart to know them secret.
    std::vector<PlayedCard> PlayedCards;
    CardSuit PlaySuit = CardSuit::None;
    CardSuit Hokm = CardSuit::None;
    int GameState = Bidding;
    int ClientTurn = 0;
    int HandsPlayed = 0;
    int Target = -1;
    bool DeclaredShelem = false;
    bool DeclaredDouble = false;
    bool InDoublePhase = false;
    std::string ShelemDeclarerId;
    std::string DoublerId;
    std::optional<int> Hakem;  // Position.
    bool AllPlayersPassed = false;
    Hand Team1WonCards;
    Hand Team2WonCards;
    int Team1Score = 0;
    int Team2Score = 0;
    int RoundStarterIndex = 0;
    Scoreboard ScoreboardData;
};

ShelemGameState NewGame(const std::string& roomId, const Settings& settings, const std::vector<std::string>& players);
// The position of a player, or null.
std::optional<int> PositionOf(const ShelemGameState& game, std::string_view userId);
constexpr int NextInTurn(int position) {
    return (position + 3) % SeatCount;
}
Hand& WonCardsOf(ShelemGameState& game, int teamIndex);
const Hand& WonCardsOf(const ShelemGameState& game, int teamIndex);

// Resets the hand and gives everybody twelve cards; the rest is the widow.
void Deal(ShelemGameState& game, Random& random);

int CountPassed(const ShelemGameState& game);
// The turn passes on, or stays with the one who took the trick or the hakem; in the bidding it skips whoever passed.
void PassTurn(ShelemGameState& game, bool stay);
// The one at `position`, alone, is asked to answer the shelem.
void AskToDouble(ShelemGameState& game, int position);
// A bid as a client writes it: a whole number, or null.
std::optional<int> ReadWhole(std::string_view text);
// What became of an answer in the bidding or the double phase.
struct Answer {
    int Announced;  // The bid, `Pass`, `Double`, or the `Double` notice of a shelem that opens the double phase.
    bool OpensDoublePhase = false;
};
// The answer of the player at `ClientTurn`; anything that is no valid bid passes.
Answer Bid(ShelemGameState& game, int value);
// The answer of the player at `ClientTurn` in the double phase; only `Double` doubles.
Answer AnswerShelem(ShelemGameState& game, int value);
// The next one to answer the shelem, upwards from `ClientTurn`, or null when the phase is over.
std::optional<int> NextDoubleSeat(const ShelemGameState& game);
// Ends the double phase: all but the hakem are out.
void EndDoublePhase(ShelemGameState& game);

// The one player who has not passed becomes hakem: after a double the widow is his team's and play begins; else he
// takes it into his hand and must discard.
void ChooseHakem(ShelemGameState& game);
// False, with nothing changed, unless the hakem is to discard and names exactly as many cards as the widow held. A
// name that he does not hold discards a random card of his instead.
bool Discard(ShelemGameState& game, const std::vector<std::string>& names, Random& random);
// The same for a robot, whose discard the rules refuse would hold the hand up: he discards as an idle hakem does.
bool Discard(ShelemGameState& game, const std::vector<std::string>& names, bool robot, Random& random);
// What the hakem discards when his time is up: the lowest cards outside his longest suit, then the lowest others,
// jokers last.
std::vector<std::string> AutomaticDiscard(const ShelemGameState& game, const Hand& hand);

// The suit led in the trick on the table: the hokm for a led joker.
CardSuit LedSuit(const ShelemGameState& game);
bool CanPlay(const ShelemGameState& game, const Hand& hand, Card card);
Hand LegalCards(const ShelemGameState& game, const Hand& hand);
// Whether this card, led now, must name the hokm.
bool NeedsDeclaredSuit(const ShelemGameState& game, Card card);
// The suit with the most plain cards, ties to the earlier of `SuitOrder`.
CardSuit LongestSuit(const Hand& hand);

// What an idle player at `ClientTurn` plays: a random legal card; a joker that opens the hand names his longest
// suit, so that the move is never refused.
std::string IdlePlay(const ShelemGameState& game, Random& random);

enum class PlayOutcome { Ignored, Refused, Played };
struct CardPlay {
    PlayOutcome Outcome = PlayOutcome::Ignored;
    bool SetsHokm = false;
};
// The player at `ClientTurn` plays `data`: a card name, and for a joker that opens the hand ",Suit". Ignored for a
// card he does not hold; refused for one he may not play.
CardPlay PlayCard(ShelemGameState& game, std::string_view data);
// The same for a robot, whose card the rules refuse would hold the trick up: he plays as an idle player does.
CardPlay PlayCard(ShelemGameState& game, std::string_view data, bool robot, Random& random);
bool IsTrickComplete(const ShelemGameState& game);
int TrickWinnerPosition(const ShelemGameState& game);
// The winner takes the trick and is to lead.
void TakeTrick(ShelemGameState& game);

// Scores the twelve tricks and writes the scoreboard.
void ScoreHand(ShelemGameState& game);
bool IsGameOver(const ShelemGameState& game);
// The winning team's index.
int WinningTeam(const ShelemGameState& game);
std::vector<std::string> PlayersOf(const ShelemGameState& game, int teamIndex);

}  // namespace pelmix::shelem
