// The rules of photo pairs: the deal, which pick is taken, the judgment of a turn, the clocks, the winner and the
// robot's picks. No clock and no network: time comes in as seconds passed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/memory/photo/records.h"

namespace pelmix {
class Random;
}

namespace pelmix::photo {

inline constexpr int Pictures = 15;
inline constexpr float SecondsPerCard = 3;  // Each clock starts at this times the cards: 60 or 90 seconds.

// The picture names, "1 (1)" to "1 (15)".
std::string PictureName(int number);

// The game and what the table's record does not hold: where this turn's cards lie.
struct PairsGame {
    Net_PhotoGame State;
    int FirstIndex = -1;
    int SecondIndex = -1;
};

// Two cards of each of the first `cards`/2 pictures, shuffled, face down; the first player to move.
PairsGame NewGame(const std::vector<std::string>& players, int cards, const std::string& roomId, Random& random);

bool IsFirstPlayer(const PairsGame& game, const std::string& userId);
bool IsOver(const PairsGame& game);
// A card of the table that lies face down at `index`.
bool IsFaceDown(const PairsGame& game, int index);
std::vector<int> FaceDownCards(const PairsGame& game);

enum class Pick { Refused, First, Second };
// The turn holder turns the card at `index`: a first pick while no card of the turn is up, a second while one is.
// A pick names a picture for its first card, and one for its second too; the pictures recorded are the table's.
// Refused, with nothing changed, out of turn, for a pick of the other kind, or for an
// index that names no face-down card.
Pick TurnCard(PairsGame& game, const Net_PlayPhotoGame& pick, const std::string& mover);

enum class Judgment { Match, Mismatch, Complete };
// After a second pick: a pair scores for the turn holder and stays up; otherwise the two cards turn back and the
// turn passes. Complete when every card is up.
Judgment Judge(PairsGame& game);

// The turn holder's clock loses `seconds`; true when it has run out.
bool RunClock(PairsGame& game, float seconds);

struct Outcome {
    std::string Winner, Loser;
};
// Every card found: more pairs win, then more time, else the second player.
Outcome WinnerByPairs(const PairsGame& game);
// A clock ran out: the one with more time left wins, the first player on equal clocks; pairs do not count.
Outcome WinnerByClock(const PairsGame& game);
// Marks the game won and turns every card up.
void Finish(PairsGame& game, const Outcome& outcome);

// Gives up the turn: the turn's first card, if any, goes back down.
void PassTurn(PairsGame& game);

// The robot's first card: the first remembered card whose remembered partner is also face down, else any face-down
// card. None when no card lies face down.
std::optional<int> RobotFirstPick(const PairsGame& game, Random& random);
// Its second card: 3 times in 10 any face-down card; else the remembered partner of the first, when it knows it.
std::optional<int> RobotSecondPick(const PairsGame& game, Random& random);
// The robot's move to the turn: its pick as a player would send it, or a pass (index -1) when it finds none.
Net_PlayPhotoGame RobotChoice(const PairsGame& game, Random& random);
// The face-down cards that the robot has not seen either, whose pictures nobody has been shown.
std::vector<int> UnseenCards(const PairsGame& game);

}  // namespace pelmix::photo
