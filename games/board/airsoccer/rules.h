// The AirSoccer match as plain state, and the rules that change it: which strikes and formations are taken, what a
// resting ball means for a pass, who scores and who kicks off, and when a side has won. No clock, no network.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "games/board/airsoccer/descriptor.h"
#include "games/board/airsoccer/field.h"
#include "games/board/airsoccer/records.h"

namespace pelmix::airsoccer {

enum class TurnState { Waiting = 0, MayStrike = 1, Struck = 2, ChoosingFormation = 5 };

struct Player {
    std::string ClientId;
    std::string ClientName;
    int Index = 0;
    TurnState State = TurnState::Waiting;
    int Team = 0;      // 1 for players 1 and 3.
    int Rotation = 0;  // 180 for players 1 and 3, who see the field turned by a half turn.
    int SelectedFormation = -1;
    int ShootsThisTurn = 0;
};

struct Match {
    std::vector<Player> Clients;
    std::array<int, 2> Scores{};
    int ClientTurn = 0;
    int PassesThisTurn = 0;
    int StrikerIndex = 0;
    Settings Rules{};

    Player& Holder() { return Clients[ClientTurn]; }
    const Player& Holder() const { return Clients[ClientTurn]; }
    bool EveryoneHasAFormation() const;
    bool CanPass() const { return PassesThisTurn < Rules.MaxPasses; }
};

inline constexpr float TurnSeconds = 15;
inline constexpr float FormationSeconds = 15;
inline constexpr float MostPower = 0.2f;

// Players 0 and 2 are team 0, 1 and 3 team 1; the first two are the captains.
Match NewMatch(const std::vector<std::pair<std::string, std::string>>& idsAndNames, const Settings& rules);
int PlayerOf(const Match& match, const std::string& userId);

struct AcceptedStrike {
    int Disc = 0;
    float WorldAngle = 0;
    float Power = 0;
};
// A strike by the turn holder with one of his side's discs, a finite angle and a finite power (held to 0..0.2); the
// angle is turned into the field's for the players who see it turned. Nothing for anything else.
std::optional<AcceptedStrike> CheckStrike(const Match& match, const AirSoccerClientActionData& action);
// A captain's choice of one of the five formations while his side has none.
bool MayChooseFormation(const Match& match, int player, int formation);

// The disc of the holder's side, other than the striker, nearest the resting ball within 0.75, lowest number first.
std::optional<int> PassReceiver(const Field& field, const Match& match);
// The receiver swings round the ball, at its distance, to the point behind it on the line to the goal that his side
// attacks; one settling step pushes apart what the move made overlap, and a receiver pushed off the field stays put.
void SwingReceiver(Field& field, int receiver, int team);

// Counts a goal in the ball's goal, if any: the side that did not defend it scores; the holder keeps the turn with
// fresh strikes when his own side conceded, and loses it otherwise. True when there was one.
bool CountGoal(Match& match, Field& field);
// The first side with enough goals.
std::optional<int> Winner(const Match& match);

// Seconds from the end of a play-out to the next turn, so that every phone has replayed it.
float ReplayWait(int steps, int batches, bool passed);

// A strike's play-out on the server: steps in batches, between two of which it may stop.
inline constexpr int StepsPerBatch = 20;
inline constexpr int MostSteps = 6'000;
struct PlayOut {
    int Steps = 0;
    int Batches = 0;
};
// Batches of steps until everything rests, a goal is in or the steps run out; a failure gives the strike up where the
// bodies stand, and the game goes on. It touches nothing but the field.
PlayOut PlayOutOn(Field& field, const std::string& roomId);

}  // namespace pelmix::airsoccer
