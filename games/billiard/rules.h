// The rules of billiard as functions over a plain state and the server's table: what a shot means in eight-ball,
// pro mode and pool points, what a turn opens with, where the cue ball may be placed, and which calls are valid.
// No clock and no network: the server sends what these decide.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "games/billiard/records.h"
#include "games/physics/billiard/table/strike_run.h"
#include "protocol/game_types.h"

namespace pelmix::billiard {

inline constexpr int PlayerCount = 2;
inline constexpr int PocketCount = 6;
inline constexpr int MaxConsecutiveMisses = 3;
// Pool points: a ball in the kitchen lies below this line.
inline constexpr Decimal KitchenLineY = Decimal::FromUnscaled(-3845, 1);

enum class BilliardTurnState { Done = 0, ReadyToStrike = 1, Struck = 2, SelectingPocket = 3 };

struct BilliardClient {
    int Index = 0;
    std::string Id;
    std::string Name;
    BilliardTurnState TurnState = BilliardTurnState::Done;
    // 0 solids, 1 stripes; none while the table is open, and always in pool points.
    std::optional<int> BallsType;
    // What this player's client reported of the strike in flight.
    std::optional<client_action::StrikeResult> LastStrikeResult;
    int ConsecutiveMisses = 0;

    bool IsRobot() const { return IsRobotId(Id); }
};

struct Match {
    std::array<BilliardClient, PlayerCount> Clients;
    int CurrentTurn = 0;
    int TurnTime = 30;
    bool ProMode = false;
    bool PoolPoints = false;
    int Strikes = 0;
    // The last shot was a foul: the next player has the cue ball in hand.
    bool Foul = false;
    bool IsBreakFoul = false;
    std::optional<int> SelectedPocketIndex;
    bool PocketSelectionActive = false;
    std::optional<int> SelectedBallIndexProMode, SelectedPocketIndexProMode;
    bool ProModeSelectionActive = false;
    std::array<int, PlayerCount> Scores{};
    int SuspendedPoints = 0;
    bool IsKitchenRestricted = false;
    bool ShotStartedInKitchen = false;
    // What the turn began with, kept until it ends: the cue ball in hand, and in the kitchen only.
    bool TurnBallInHand = false;
    bool TurnKitchenOnly = false;

    BilliardClient& Current() { return Clients[CurrentTurn]; }
    const BilliardClient& Current() const { return Clients[CurrentTurn]; }
    int Opponent() const { return (CurrentTurn + 1) % PlayerCount; }
};

// The decision of one shot.
struct Verdict {
    bool Foul = false;
    bool ContinueTurn = false;
    // Shown to everybody in this order, before the balls are sent again.
    std::vector<BilliardNotification> Notices;
    // An eight-ball end with a winner.
    std::optional<std::pair<int, GameEndReason>> Winner;
    // Pool points: the game ends by score.
    bool EndByScore = false;
    std::optional<int> Scorer;
    int Delta = 0;
    std::vector<int> Spotted;
    // For the log.
    std::string Summary;
};

// The eight-ball and pro-mode rules of one shot whose outcome the table already shows.
Verdict JudgeEightBall(Match& match, BilliardPhysics& table, const StrikeRecord& shot);
// The pool-points rules; `before` lists the balls as they stood when the shot began.
Verdict JudgePoolPoints(Match& match, BilliardPhysics& table, const StrikeRecord& shot,
                        const std::vector<BallData>& before);

// Where a pocketed cue ball comes back: (0, -385) or the first free point of a circle of radius 385 about the
// centre, and (0, -385) again when all are covered.
void PlaceScratchedCueBall(BilliardPhysics& table);
// The eight ball back on the table at (0, 465.4), or 15 further along for each covered spot, at most five times.
void RespotEightBall(BilliardPhysics& table);
// Pool points: the listed balls back on the long string.
void SpotBalls(BilliardPhysics& table, const std::vector<int>& ballIndices);
// The points still on the table.
int PointsOnTable(const BilliardPhysics& table);

enum class TurnOpening { Shot, PocketSelection, ProModeSelection, EndByScore };
// What the turn of the current player begins with.
TurnOpening OpeningOf(const Match& match, const BilliardPhysics& table);

// A strike that a player or robot sends, checked against the turn: finite numbers, a hit point within [-1, 1] on
// each axis, and, with the cue ball in hand, a free place inside the cushions (behind the kitchen line when that
// applies). Without the cue ball in hand the server's own cue ball is used. Nothing for a refused strike.
std::optional<StrikeSetup> SetupOf(const Match& match, const BilliardPhysics& table,
                                   const client_action::Strike& strike);
// With the cue ball in hand, it may be put there: inside the cushions, clear of every ball, and behind the kitchen
// line when the turn says so.
bool PlacementAllowed(const Match& match, const BilliardPhysics& table, const Vector2& at);
// Where a robot with the cue ball in hand may put it: where it stands when that is allowed, else the first allowed
// free point behind the kitchen line.
Vector2 LegalCueSpot(const Match& match, const BilliardPhysics& table);
// An aim worth relaying: finite, on the table, the hit point on the unit disc.
bool AimIsSound(const client_action::StrikeUpdate& update);

bool PocketSelectionValid(const Match& match, int sender, const client_action::SelectPocket& selection);
bool ProModeSelectionValid(const Match& match, const BilliardPhysics& table, int sender,
                           const client_action::SubmitProModeSelection& selection);
// The robot's choice when its own search finds none: the first ball that may be called, into pocket 0.
std::optional<client_action::SubmitProModeSelection> FallbackProModeSelection(const Match& match,
                                                                              const BilliardPhysics& table);
// Whether the cue ball is in hand, and whether only in the kitchen after a foul on the break: once the turn's strike
// is on, the flags of the last shot have made way for those that the turn began with.
bool CueBallInHandNow(const Match& match);
bool KitchenAfterBreakFoulNow(const Match& match);
// The match of a room with its maker's settings, its players in their seats.
Match NewMatch(int turnTime, bool proMode, bool poolPoints, const std::vector<std::string>& players);
// What a player's letting the turn's time run out comes to: another miss of his (a robot's turn has no timeout), and
// then the turn passes or the game ends, by the scores in pool points or with his opponent the winner.
enum class Timeout { Shot, Pocket, ProMode };
enum class TimeoutEnds { NextTurn, ByScore, OpponentWins };
TimeoutEnds TimedOut(Match& match, int player, Timeout timeout);
// The turn passes to the opponent, his calls cleared.
void PassTurn(Match& match);
// The current player's shot opens: the turn keeps what it began with, and the flags are for the next shot to set.
void OpenShot(Match& match);
// A call that stands: the eight ball's pocket, or in pro mode a ball and a pocket.
void TakePocketCall(Match& match, const client_action::SelectPocket& selection);
void TakeProModeCall(Match& match, const client_action::SubmitProModeSelection& selection);
// The eight ball went down on the break of eight-ball, and is put back on its spot.
bool EightOnBreak(const Match& match, const StrikeRecord& shot);

// The server's own replay of a strike on its table, to its end.
struct Replayed {
    int Steps = 0;
    bool ReachedCap = false;
    std::optional<std::string> Failure;
};
Replayed ReplayStrike(BilliardPhysics& table, StrikeRecorder& recorder, const StrikeSetup& setup);
// A strike that could not be replayed or judged: the balls go back where they stood, and it is a foul.
void UndoStrike(Match& match, BilliardPhysics& table, const StrikeSetup& setup);

// A random strike, each number drawn in this order: angle, power, hit point x and y.
client_action::Strike RandomStrike(Random& random, const Vector2& cueBall);

// The shape a report must have: the cue ball and the fifteen balls in order, and pocket entries in range.
bool ReportIsWellFormed(const client_action::StrikeResult& report);
// What a client reports of its own replay, the cue ball as -1.
client_action::StrikeResult StrikeResultOf(const BilliardPhysics& table, const StrikeRecord& record);
// A strike as the server sent it, set up to be replayed alike: its power and angle made decimals as the server made
// them, from the cue ball and the balls where it put them.
StrikeSetup ReplaySetupOf(const server_action::Strike& strike);
// True when a report says what the server's own replay found.
bool ReportAgrees(const client_action::StrikeResult& report, const BilliardPhysics& table, const StrikeRecord& record);

// The records that several messages share.
std::vector<BallData> BallsOf(const BilliardPhysics& table);
BallData CueBallOf(const BilliardPhysics& table);
BallGroups GroupsOf(const Match& match);

}  // namespace pelmix::billiard
