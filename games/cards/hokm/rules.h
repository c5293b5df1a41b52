// The state of a game of Hokm and the steps that change it. No clock and no network: the server decides when.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/cards/hokm/cards.h"
#include "platform/async/date_time.h"

namespace pelmix {
class Random;
}

namespace pelmix::hokm {

inline constexpr int SeatCount = 4;
inline constexpr int CardsBeforeTrump = 5;
inline constexpr int TricksToWinHand = 7;
inline constexpr int DefaultPointsToWin = 7;
// What a player has for each move, the trump included; the server then plays for him.
inline constexpr Duration TurnTime = std::chrono::seconds(10);

// Seats 0 and 2 play against seats 1 and 3.
using cards::NextSeat, cards::PartnerSeat, cards::Team, cards::TeamOf;

enum class Phase { Deal = 0, ChooseTrump = 1, DealRest = 2, Play = 3, Over = 5 };

// The whole truth of one game ("davar": referee). Fields that the views repeat are explained in `records.h`.
struct hokmdavar {
    Phase hokmmarhale = Phase::Deal;
    int numdast = DefaultPointsToWin;
    int numkoltem1 = 0;
    int numkoltem2 = 0;
    int numtem1 = 0;
    int numtem2 = 0;
    int sath = 0;
    bool SN = false;
    Text hokmnobat;
    Text hokmroomid;
    Text hokmhakem;
    Text hokmvaraq;
    std::vector<std::string> PlayerGame;
    Cards varaqmonde;  // The undealt cards.
    Cards bargrozamin;
    std::vector<std::string> tartibplayer;
    std::array<Cards, SeatCount> playervaraqlist;  // The hands by seat, each in the order it was dealt.
};

std::optional<int> SeatOf(const hokmdavar& game, std::string_view userId);
// The hand of one of the four players.
const Cards& HandOf(const hokmdavar& game, std::string_view userId);

// Shuffles and gives everybody the five cards from which the hakem names the trump.
void DealFirstCards(hokmdavar& game, Random& random);
// False, with nothing changed, unless it is this player's choice to make and the game allows the key.
bool ChooseTrump(hokmdavar& game, std::string_view userId, std::string_view key);
void DealRest(hokmdavar& game, Random& random);

// False, with nothing changed, for a card out of turn, not held or not following suit.
bool PlayCard(hokmdavar& game, std::string_view userId, std::string_view card);
bool IsTrickComplete(const hokmdavar& game);
// Whether the trick on the table is complete and gives a team its seventh.
bool TrickEndsHand(const hokmdavar& game);
// Scores the complete trick, and with it the hand and the game. The cards stay on the table until `ClearTable`.
void ResolveTrick(hokmdavar& game);
void ClearTable(hokmdavar& game);

// The team that has reached the target, if one has.
std::optional<Team> WinningTeam(const hokmdavar& game);

}  // namespace pelmix::hokm
