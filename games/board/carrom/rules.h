// The carrom rules as plain functions over one game's state: seats and the turn of a view into board terms, what a
// strike earns or costs, how pocketed coins come back, and when the game is won. No clock, no network.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/board/carrom/board.h"
#include "games/board/carrom/records.h"
#include "platform/async/date_time.h"
#include "platform/async/random.h"

namespace pelmix::carrom {

// A player's time for each strike; the turn then passes to the next seat.
inline constexpr Duration TurnTime = std::chrono::seconds(30);

inline constexpr int DefaultTargetScore = 150;
// What a player may send: the slider's reach and the screen's full power.
inline constexpr float StrikerReach = 1.41f, MostPower = 0.2f;

// Where a seat sits: its team, how far its view is turned, and its striker's base point on the board.
struct Seat {
    int Team = 0;
    int Rotation = 0;
    simphys::FloatVector2 StrikerPosition;
};
// For 2 or 4 players; partners sit opposite each other.
Seat SeatOf(int index, int players);
// The striker's board position for a place `strikePos` along the seat's baseline.
simphys::FloatVector2 BoardPosition(int index, int players, float strikePos);
// The board angle of a view angle: the seat's rotation taken off.
float BoardAngle(int index, int players, float viewAngle);
// The view's turn, inverted: 0, 180 or -90 and 90 for the side seats of four.
float SeatOffset(int index, int players);

// A strike as the board takes it: a place along the seat's baseline held to the slider's reach, the view angle turned
// into board degrees and brought below a full turn, the power held to 0..0.2. The server and the striker's own table
// both strike so, and so agree to the digit.
struct BoardStrike {
    simphys::FloatVector2 Position;
    float Angle = 0;
    float Power = 0;
};
BoardStrike StrikeInBoardTerms(int index, int players, float strikePos, float viewAngle, float power);

struct Client {
    std::string ClientId;
    int Index = 0;
    // 0 not on turn, 1 may strike, 2 has struck.
    int TurnState = 0;
    int Team = 0;
    int Score = 0;
    int Rotation = 0;
    simphys::FloatVector2 StrikerPosition;
};

struct Match {
    std::string RoomId;
    CarromGameMode Mode = CarromGameMode::Classic;
    int TargetScore = DefaultTargetScore;
    std::vector<Client> Clients;
    // May be -1 or the last index between turns; read it through `TurnIndex`.
    int ClientTurn = 0;
    // The turn at which an accepted queen awaits its cover, or -1.
    int queenPocketTurn = -1;
    // Freestyle: the coins credited to each team, by coin index, in the order credited.
    std::array<std::vector<int>, 2> teamsPocketedCoins;
    std::unique_ptr<CarromPhysics> Board = std::make_unique<CarromPhysics>();

    int TurnIndex() const { return ClientTurn < 0 || ClientTurn >= int(Clients.size()) ? 0 : ClientTurn; }
};

// Seats the players in order; Pool takes the queen out of play at once.
Match NewMatch(const std::vector<std::string>& players, CarromGameMode mode, int targetScore);

// Adds to every player of the team; a score never goes below 0.
void AddScoreToSpecificClients(Match& match, int team, int amount);
// Back on the board at the first free point of the spiral: the first pocketed coin of that team in board order (-1:
// any coin of team 0 or 1), or that coin. Nothing when none is pocketed or no point is free.
Coin* SpawnACoin(Match& match, int coinTeam);
bool SpawnCoin(Match& match, Coin* coin);

// The rules of the strike just made by `client`. `onQueenAccepted(hole)` runs when a pocketed queen is accepted and
// awaits its cover, before the rest is settled. True when the strike pocketed anything (the coins are then sent).
bool PenalizePlayers(Match& match, int client, const std::function<void(int hole)>& onQueenAccepted);

// The index of pocket `hole` on the board of a viewer whose view is turned by `rotation` degrees.
inline int HoleAsSeen(int hole, int rotation) {
    return (hole + rotation / 90) % HoleCount;
}

// The winning team, once the game is over.
std::optional<int> Winner(const Match& match);

// The turn passes to the next seat, whose striker is free again; unless the game is won, when it gives the winning
// team.
std::optional<int> PassTurn(Match& match);
// Steps the board until it rests, at most `StrikeRun::MostSteps`, and gives the steps made; a failure of the arithmetic
// stops it where it is. It touches nothing but the board.
int PlayToRest(CarromPhysics& board);
// How long the tables take to replay a strike of that many steps: one step a frame after a lead-in of two seconds.
Duration ReplayTime(int steps);
// A robot's strike from the seat on turn: its angle, place and power drawn in that order, and drawn again while the
// strike would meet no coin.
ClientActionData RobotStrike(const Match& match, Random& random);

// A strike that cuts a coin into a pocket, as a player aims one: the place along his baseline, the angle on the board,
// the power, and how straight and clear the line runs; a score below zero means that no cut was found.
struct Aim {
    float Place = 0, BoardAngle = 0, Power = 0, Score = -1;
};
// The best cut of one of the `targets`, indices into `coins` (the coins on the board, the striker left out), into one
// of the `pockets`, from a place along the baseline of seat `index` of `players`. The other coins count against a
// line that they lie across, and rule out a place where the striker would touch them.
Aim BestCut(const std::vector<simphys::FloatVector2>& coins, const std::vector<int>& targets,
            const std::vector<int>& pockets, int index, int players);

// The board's bodies as sent: the striker, then the coins in board order.
std::vector<CoinData> CoinsOf(const CarromPhysics& board);

}  // namespace pelmix::carrom
