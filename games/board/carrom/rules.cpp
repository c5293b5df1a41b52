/*
 * Holds the rules of carrom as functions over a Match: seats and angles, the judging of a strike,
 * the winner, a search for a good cut and the robot's draw. StrikeInBoardTerms turns a player's
 * strike into the board's terms, PlayToRest steps the board, PenalizePlayers judges what fell, and
 * PassTurn looks for a winner and moves the turn on. Judging must come before passing, because it
 * may return coins that Winner would otherwise count as gone, and because it sets ClientTurn one
 * back when the same seat strikes again.
 */
#include "games/board/carrom/rules.h"

#include <algorithm>
#include <cmath>

#include "games/kit/board/cut.h"
#include "games/kit/board/replay.h"
#include "platform/log/log.h"

namespace pelmix::carrom {
namespace {

using namespace decimal_literals;

// Distance of each baseline from the centre; it agrees with the -1.8 of
// CarromPhysics::StrikerStart.
constexpr float Base = 1.8f;
// A returned coin keeps twice the striker's radius from every centre on the board.
const Decimal FreeDistance = CarromPhysics::CoinRadius * 2;
constexpr int SpiralRings = 8, PointsPerRing = 20;
// Twenty points at 18 degrees close a full circle of 360.
constexpr float RingStep = 18;

int OtherTeam(int team) {
    return team == 0 ? 1 : 0;
}

// A distance of exactly 0.36 still blocks. Pocketed coins are passed over, since they keep the
// position where they fell, and so is a pocketed striker.
bool IsFree(const Match& match, const simphys::Vector2& point) {
    const CarromPhysics& board = *match.Board;
    const auto blocks = [&](const Coin& coin) {
        return !coin.Pocketed && simphys::Distance(coin.Entity.Position, point) <= FreeDistance;
    };
    return std::ranges::none_of(board.Coins, blocks) && !blocks(board.Striker);
}

void Remove(std::vector<int>& list, int coin) {
    std::erase(list, coin);
}

// Pointer subtraction holds only for a coin inside Board->Coins; the striker stands outside that
// array and must not be passed.
int IndexOf(const Match& match, const Coin* coin) {
    return static_cast<int>(coin - match.Board->Coins.data());
}

bool Holds(const std::vector<const Coin*>& coins, int team) {
    return std::ranges::any_of(coins, [&](const Coin* coin) { return coin->Team == team; });
}

int CountOf(const std::vector<const Coin*>& coins, int team) {
    return static_cast<int>(std::ranges::count_if(coins, [&](const Coin* coin) { return coin->Team == team; }));
}

// The queen has no value here; her 50 points are given and taken in PenalizePlayers.
int FreestyleValue(int coinTeam) {
    return coinTeam == 0 ? 20 : 10;
}

}  // namespace

// At a table of four the teams alternate around the board, so partners face each other. An index
// outside 0 to 3 is clamped to the nearest seat there.
Seat SeatOf(int index, int players) {
    if (players == 2) {
        return index == 0 ? Seat{0, 0, {0, -Base}} : Seat{1, 180, {0, Base}};
    }
    static const Seat four[] = {{0, 0, {0, -Base}}, {1, 90, {-Base, 0}}, {0, 180, {0, Base}}, {1, 270, {Base, 0}}};
    return four[std::clamp(index, 0, 3)];
}

// Here `s` grows to the player's right, so its board axis and sign depend on the seat. For s =
// 0.5, seat 1 of two stands at (-0.5, 1.8), while seat 1 of four stands at (-1.8, -0.5).
simphys::FloatVector2 BoardPosition(int index, int players, float s) {
    const simphys::FloatVector2 base = SeatOf(index, players).StrikerPosition;
    if (players == 2) return index == 0 ? simphys::FloatVector2{s, base.Y} : simphys::FloatVector2{-s, base.Y};
    switch (index) {
        case 0: return {s, base.Y};
        case 1: return {base.X, -s};
        case 2: return {-s, base.Y};
        default: return {base.X, s};
    }
}

// The turn that makes the player's "up" point across the board. Seat 1 of four sits at x = -1.8,
// and -90 degrees sends a straight strike towards +x.
float SeatOffset(int index, int players) {
    switch (index) {
        case 0: return 0;
        case 1: return players == 2 ? 180.0f : -90.0f;
        case 2: return 180;
        default: return 90;
    }
}

float BoardAngle(int index, int players, float viewAngle) {
    return viewAngle + SeatOffset(index, players);
}

// Place and power are clamped rather than refused. The angle is reduced with fmod, which keeps the
// sign: 370 becomes 10 and -390 becomes -30, both fit for Strike.
BoardStrike StrikeInBoardTerms(int index, int players, float strikePos, float viewAngle, float power) {
    return {.Position = BoardPosition(index, players, std::clamp(strikePos, -StrikerReach, StrikerReach)),
            .Angle = std::fmod(BoardAngle(index, players, viewAngle), 360.0f),
            .Power = std::clamp(power, 0.0f, MostPower)};
}

Match NewMatch(const std::vector<std::string>& players, CarromGameMode mode, int targetScore) {
    Match match;
    match.Mode = mode;
    match.TargetScore = targetScore;
    const int count = static_cast<int>(players.size());
    for (int i = 0; i < count; ++i) {
        const Seat seat = SeatOf(i, count);
        match.Clients.push_back({.ClientId = players[i],
                                 .Index = i,
                                 .Team = seat.Team,
                                 .Rotation = seat.Rotation,
                                 .StrikerPosition = seat.StrikerPosition});
    }
    if (mode == CarromGameMode::Pool) {
        Coin& queen = match.Board->Coins[0];
        // Pool has no queen in play. Setting the flags by hand keeps her out of
        // thisTurnPocketedCoins, so she is not scored, and IsFree ignores her place at the centre.
        queen.Pocketed = true;
        queen.Entity.IsFrozen = queen.Entity.IsTrigger = true;
    }
    return match;
}

// Partners receive the same change, which lets Winner read seats 0 and 1 as the two teams. The
// score stops at zero and the rest of a penalty is forgotten: 3 less 5 gives 0.
void AddScoreToSpecificClients(Match& match, int team, int amount) {
    for (Client& client : match.Clients) {
        if (client.Team == team) client.Score = std::max(0, client.Score + amount);
    }
}

// Tries the centre, then seven rings out to radius 1, and takes the first free point. If one coin
// lies at the centre and the area around it is clear, rings 1 and 2 (0.14 and 0.29) are too close,
// so the coin lands on ring 3 at about (0, 0.43). A null coin gives false.
bool SpawnCoin(Match& match, Coin* coin) {
    if (!coin) return false;
    for (int ring = 0; ring < SpiralRings; ++ring) {
        const float r = static_cast<float>(ring) / 7.0f;
        for (int step = 0; step < (ring == 0 ? 1 : PointsPerRing); ++step) {
            const float theta = static_cast<float>(step) * RingStep * DegreesToRadians;
            const simphys::Vector2 point(Decimal::FromFloat(r * Sin(theta)), Decimal::FromFloat(r * Cos(theta)));
            if (!IsFree(match, point)) continue;
            coin->Pocketed = false;
            coin->Entity.Position = point;
            coin->Entity.Velocity = {};
            coin->Entity.IsFrozen = coin->Entity.IsTrigger = false;
            // A coin back on the board must leave the credited lists, or a later striker foul
            // could charge for it again.
            for (std::vector<int>& credited : match.teamsPocketedCoins) Remove(credited, IndexOf(match, coin));
            return true;
        }
    }
    // With all 141 points blocked, the coin stays pocketed and nothing has changed.
    return false;
}

// Returns the first pocketed coin in board order, not the latest to fall. A team of -1 means
// either set but not the queen. If that coin finds no room, no other is tried.
Coin* SpawnACoin(Match& match, int coinTeam) {
    for (Coin& coin : match.Board->Coins) {
        const bool ofTeam = coinTeam == -1 ? coin.Team == 0 || coin.Team == 1 : coin.Team == coinTeam;
        if (coin.Pocketed && ofTeam) return SpawnCoin(match, &coin) ? &coin : nullptr;
    }
    return nullptr;
}

// Judges the last strike in a fixed order: first the queen's pending cover, then the fallen bodies
// as they fell, then the rules about a whole set of nine. False means that nothing fell; the turn
// then moves on, though a failed cover has still been punished.
bool PenalizePlayers(Match& match, int client, const std::function<void(int hole)>& onQueenAccepted) {
    CarromPhysics& board = *match.Board;
    const int t = match.Clients[client].Team, o = OtherTeam(t);
    const bool freestyle = match.Mode == CarromGameMode::Freestyle, classic = match.Mode == CarromGameMode::Classic;
    const std::vector<Coin*> struck = board.thisTurnPocketedCoins;
    // Taken before any coin goes back, so the later counts of nine describe the board as the
    // strike left it.
    std::vector<const Coin*> pocketed;
    for (const Coin& coin : board.Coins) {
        if (coin.Pocketed) pocketed.push_back(&coin);
    }
    Coin& queen = board.Coins[0];
    const int startTurn = match.ClientTurn;
    bool coverFailed = false, queenPocketed = false, strikerFoul = false, opponentCoin = false;

    // The queen awaiting its cover is judged at this seat's next strike.
    bool skipStruckCoins = false;
    if (queen.Pocketed && match.queenPocketTurn != -1 && match.queenPocketTurn == match.ClientTurn) {
        // The claim is settled by this strike, covered or not. If the queen goes back and falls
        // again later, the claim is opened anew.
        match.queenPocketTurn = -1;
        const bool covered = std::ranges::any_of(struck, [&](const Coin* coin) {
            return coin->Team == t && coin->PocketedHoleIndex == queen.PocketedHoleIndex;
        });
        if (!covered) {
            coverFailed = true;
            SpawnACoin(match, QueenTeam);
            // The 50 or 5 points given when the queen was accepted are taken back. Freestyle also
            // returns the coins of this strike; Classic returns one own coin with its point, if
            // any had been pocketed.
            if (freestyle) {
                AddScoreToSpecificClients(match, t, -50);
                for (Coin* coin : struck) {
                    if (coin->Team == 0 || coin->Team == 1) SpawnCoin(match, coin);
                }
                skipStruckCoins = true;
            } else if (classic) {
                AddScoreToSpecificClients(match, t, -5);
                if (Holds(pocketed, t)) {
                    SpawnACoin(match, t);
                    AddScoreToSpecificClients(match, t, -1);
                }
            }
        }
    }
    if (struck.empty()) return false;

    for (Coin* coin : struck) {
        const int team = coin->Team;
        if (team == QueenTeam) {
            queenPocketed = true;
        } else if (team == StrikerTeam) {
            strikerFoul = true;
            if (freestyle) {
                std::vector<int>& credited = match.teamsPocketedCoins[t];
                if (!credited.empty()) {
                    // The index is copied first because SpawnCoin erases it from this very list.
                    // The side loses its oldest credited coin with its value, 20 for a coin of
                    // team 0.
                    const int first = credited.front();
                    SpawnCoin(match, &board.Coins[first]);
                    AddScoreToSpecificClients(match, t, -FreestyleValue(board.Coins[first].Team));
                }
            } else {
                SpawnACoin(match, t);
                AddScoreToSpecificClients(match, t, -1);
            }
        } else if (freestyle) {
            // These coins already went back when the cover failed, so crediting them would pay for
            // coins on the board. The striker and the queen are still judged.
            if (skipStruckCoins) continue;
            AddScoreToSpecificClients(match, t, FreestyleValue(team));
            match.teamsPocketedCoins[t].push_back(IndexOf(match, coin));
        } else if (team == t) {
            AddScoreToSpecificClients(match, t, 1);
        } else {
            // The other side keeps its coin and point, and the striking side pays with a coin and
            // a point of its own.
            AddScoreToSpecificClients(match, o, 1);
            SpawnACoin(match, t);
            AddScoreToSpecificClients(match, t, -1);
            opponentCoin = true;
        }
    }

    if (queenPocketed) {
        // Classic refuses the queen when the same strike fouled; the other modes accept her
        // regardless.
        if (!classic || (!strikerFoul && !opponentCoin)) {
            // Stored before the turn is set back below, so it names the seat whose next strike
            // must bring the cover.
            match.queenPocketTurn = match.ClientTurn;
            onQueenAccepted(queen.PocketedHoleIndex);
            if (classic) AddScoreToSpecificClients(match, t, 5);
            if (freestyle) AddScoreToSpecificClients(match, t, 50);
        } else {
            SpawnACoin(match, QueenTeam);
        }
    } else if (classic && CountOf(pocketed, t) == 9 && !Holds(pocketed, QueenTeam)) {
        // The last own coin may not fall while the queen is still on the board.
        SpawnACoin(match, t);
        // The first call cleared its coin's Pocketed flag, so this one finds a different coin.
        SpawnACoin(match, t);
        AddScoreToSpecificClients(match, t, -2);
    }
    // Without this return, Winner would see the other side's last coin gone and end the game on
    // the opponent's strike.
    if (classic && opponentCoin && CountOf(pocketed, o) == 9) {
        SpawnACoin(match, o);
        AddScoreToSpecificClients(match, o, -1);
    }
    // PassTurn adds one, so the same seat strikes again. For seat 0 the value is -1 until then,
    // and it must not index Clients directly.
    if (!strikerFoul && !opponentCoin && !coverFailed) match.ClientTurn = startTurn - 1;
    return true;
}

// Freestyle gives no result while a queen awaits her cover or while the scores are level: at a
// target of 150, 150 to 150 plays on and 160 to 150 is won by team 0. The other modes look only at
// which side has no coins left, and rely on PenalizePlayers for the queen's part.
std::optional<int> Winner(const Match& match) {
    if (match.Mode == CarromGameMode::Freestyle) {
        if (match.queenPocketTurn != -1 || match.Clients.size() < 2) return std::nullopt;
        const int zero = match.Clients[0].Score, one = match.Clients[1].Score;
        if ((zero < match.TargetScore && one < match.TargetScore) || zero == one) return std::nullopt;
        return zero > one ? 0 : 1;
    }
    int left[2] = {0, 0};
    for (const Coin& coin : match.Board->Coins) {
        if (!coin.Pocketed && (coin.Team == 0 || coin.Team == 1)) ++left[coin.Team];
    }
    if (left[0] > 0 && left[1] > 0) return std::nullopt;
    return left[0] == 0 ? 0 : 1;
}

// The striker takes the first place, so board coin k is found at k + 1.
std::vector<CoinData> CoinsOf(const CarromPhysics& board) {
    std::vector<CoinData> coins{{board.Striker.Entity.Position, board.Striker.Pocketed}};
    for (const Coin& coin : board.Coins) coins.push_back({coin.Entity.Position, coin.Pocketed});
    return coins;
}

namespace {

using Point = simphys::FloatVector2;

// The striker's centre as it touches a coin, and the least straightness worth a strike.
constexpr float CoinReach = 0.36f, StrikerClearance = 0.38f, LeastStraightness = 0.55f;
// How far the striker slides between the places tried along the baseline.
constexpr float SlideStep = 0.235f;
// Power grows with the striker's path plus the coin's run: a total of 3 units gives 0.05 + 0.09 =
// 0.14, and anything up to 1 unit gets the least, 0.08.
constexpr float LeastPower = 0.08f, BasePower = 0.05f, PowerPerUnit = 0.03f;
// Lengths below these count as none: a coin's run to a pocket or the striker's shot, and a segment squared.
constexpr float ShortestRun = 1e-4f, NoSegment = 1e-6f;

}  // namespace

// Tries each target with each pocket from places along the baseline and keeps the best score.
// Targets are indices into `coins`, which must hold just the coins still on the board, since each
// one counts as an obstacle. The angle in the answer is in board degrees.
Aim BestCut(const std::vector<Point>& coins, const std::vector<int>& targets, const std::vector<int>& pockets,
            int index, int players) {
    Aim best;
    for (const int k : targets) {
        const Point coin = coins[k];
        for (const int h : pockets) {
            const Point hole = simphys::ToKilnVector(CarromPhysics::HolesPositions[h]);
            const auto line = cut::CutInto(coin, hole, CoinReach, ShortestRun);
            if (!line) continue;
            for (float place = -StrikerReach; place <= StrikerReach; place += SlideStep) {
                const Point from = BoardPosition(index, players, place);
                const Point shot = cut::Minus(line->Ghost, from);
                const float straightness = line->Straightness(shot, ShortestRun);
                if (straightness < LeastStraightness) continue;
                // A coin too near the starting place costs 2 and one in the way costs 0.5, so a
                // cut of straightness 0.9 with one coin in the way scores 0.4 and loses to a clear
                // one of 0.6.
                float score = straightness;
                for (std::size_t other = 0; other < coins.size(); ++other) {
                    if (static_cast<int>(other) == k) continue;
                    const Point at = coins[other];
                    if (cut::Length(cut::Minus(at, from)) < StrikerClearance) score -= 2;
                    if (line->Blocked(at, from, CoinReach, NoSegment)) score -= 0.5f;
                }
                // On equal scores the cut found first stays.
                if (score <= best.Score) continue;
                const float power =
                    std::clamp(BasePower + PowerPerUnit * (cut::Length(shot) + line->RunLength), LeastPower, MostPower);
                // The inverse of the direction in Strike: a shot along (0, 1) gives 0 degrees and
                // one along (-1, 0) gives 90.
                best = {place, std::atan2(-shot.X, shot.Y) * RadiansToDegrees, power, score};
            }
        }
    }
    return best;
}

// When a winner is found, the turn and the striker are left as they were. Otherwise exactly one
// client ends with TurnState 1, and the seat after the last is seat 0. The match needs at least
// one client.
std::optional<int> PassTurn(Match& match) {
    if (const std::optional<int> winner = Winner(match)) return winner;
    for (Client& client : match.Clients) client.TurnState = 0;
    if (++match.ClientTurn >= static_cast<int>(match.Clients.size())) match.ClientTurn = 0;
    match.Clients[match.ClientTurn].TurnState = 1;
    Coin& striker = match.Board->Striker;
    striker.Entity.IsFrozen = false;
    striker.Pocketed = false;
    return std::nullopt;
}

int PlayToRest(CarromPhysics& board) {
    StrikeRun run(board);
    try {
        // Advance tests for rest before a step, so a run that uses up its 6000 steps in the first
        // call is ended by the second.
        while (run.Advance(StrikeRun::MostSteps)) {
        }
        if (run.Steps() >= StrikeRun::MostSteps)
            Log::Warning("[CarromServer] A strike ran {} steps; its coins are stopped", run.Steps());
    } catch (const DecimalError& error) {
        Log::Warning("[CarromServer] A strike stopped after {} steps: {}", run.Steps(), error.what());
        // After a failure of the arithmetic the coins stay where they got to; stopping them leaves
        // a board that can still be judged.
        run.Stop();
    }
    return run.Steps();
}

// Whole batches are counted: 140 steps give 7, and a run broken off at 130 gives 6.
Duration ReplayTime(int steps) {
    return FromSeconds(board::ReplaySeconds(steps, steps / StrikeRun::Batch));
}

namespace {

// Whether a strike from `from` along the board angle `angle` runs straight into a coin still on the board, from a
// place that touches none.
bool MeetsACoin(const CarromPhysics& board, Point from, float angle) {
    const float radians = angle * DegreesToRadians;
    const Point way{-Sin(radians), Cos(radians)};
    bool meets = false;
    for (const Coin& coin : board.Coins) {
        if (coin.Pocketed) continue;
        const Point to = cut::Minus(simphys::ToKilnVector(coin.Entity.Position), from);
        // A start that touches a coin spoils the strike even if another coin was met earlier in
        // the loop, so `meets` is returned only after the whole pass.
        if (cut::Length(to) < CoinReach) return false;
        // The distance along the path and sideways from it. Striking at angle 0 from (0, -1.8), a
        // coin at (0.3, 0) lies 1.8 along and 0.3 across and is met; at (0.4, 0) it is missed.
        const float along = to.X * way.X + to.Y * way.Y, across = std::abs(to.X * way.Y - to.Y * way.X);
        if (along > 0 && across < CoinReach) meets = true;
    }
    return meets;
}

}  // namespace

ClientActionData RobotStrike(const Match& match, Random& random) {
    // LeastPower here is a fraction of MostPower and hides the constant of the same name used by
    // BestCut.
    constexpr float LeastAngle = -87, MostAngle = 87, LeastPower = 0.7f;
    // Drawn again until the strike meets a coin: one that meets none passes the turn for nothing.
    constexpr int MostDraws = 64;
    const auto drawn = [&random](float min, float max) {
        return static_cast<float>(min + (max - min) * random.NextDouble());
    };
    const Client& robot = match.Clients[match.TurnIndex()];
    const int players = static_cast<int>(match.Clients.size());
    ClientActionData strike{.RoomId = match.RoomId, .ClientId = robot.ClientId};
    // If none of the 64 draws meets a coin, the last one is played, so the robot still strikes.
    // The record stays in view terms; the conversion below serves the test alone.
    for (int draw = 0; draw < MostDraws; ++draw) {
        strike.StrikeAngle = drawn(LeastAngle, MostAngle);
        strike.StrikePos = drawn(-StrikerReach, StrikerReach);
        strike.StrikePower = drawn(LeastPower, 1) * MostPower;
        const BoardStrike made =
            StrikeInBoardTerms(robot.Index, players, strike.StrikePos, strike.StrikeAngle, strike.StrikePower);
        if (MeetsACoin(*match.Board, made.Position, made.Angle)) break;
    }
    return strike;
}

}  // namespace pelmix::carrom
