// What simulated players have done and seen, as the runs read it.
#pragma once

#include <string>
#include <vector>

#include "platform/async/clock.h"

namespace pelmix::bench {

struct Tally {
    int SignedIn = 0;
    int Dropped = 0;    // Connections that ended against the player's will.
    int Resumed = 0;    // Players who came back and were given their own hand again.
    int Returning = 0;  // Players who have come back to a game under way, and have not been given it yet.
    int GamesStarted = 0;
    int GamesFinished = 0;
    int CalledOff = 0;       // Of the games finished, those that ended without a result.
    int TablesStarted = 0;   // Tables that have started a game.
    int TablesFinished = 0;  // Tables that have finished one.
    int TablesThrough = 0;   // Tables that have sent every move or finished every game that their plan allows.
    int Stalled = 0;         // Tables in the middle of a room or a game, to which nothing has come for a long time.
    int Moves = 0;
    int LateMoves = 0;     // Of those, the ones in whose place the server had already made another.
    int UntimedMoves = 0;  // Of those, the ones that the game answers later by its own rules.
    int RobotMoves = 0;    // Of those, the ones that the room's robots made on the server.
    std::string FirstDropReason;
    std::vector<std::string> Faults;

    void operator+=(const Tally& other);
};

// What the server has to remember of one player. Both counts only grow.
struct Standing {
    std::string UserId;  // Empty when there is no such account.
    int Renames = 0;
    int Wins = 0;
    std::string Game;  // The key of the game that he plays, whose level counts his wins.

    // The player's name counts his renames, and his level at his game his wins.
    static Standing Of(std::string userId, const std::string& name, const std::vector<int>& levels,
                       const std::string& game);
    // A win raises a player's level at his game by this much.
    static constexpr int LevelsForWin = 30;
    static std::string NameAfter(int renames);
};

// By player.
using Standings = std::vector<Standing>;

// The measurements of a stretch of play.
struct Sample {
    static constexpr Duration SlowAnswer = std::chrono::milliseconds(3);

    int Moves = 0;
    int UntimedMoves = 0;             // Of those, the ones that the game answers later by its own rules.
    int RobotMoves = 0;               // Of those, the ones that the room's robots made on the server, not timed.
    std::vector<double> LatenciesMs;  // One for every answer: a player's moves until the next game record he gets.
    // For each answer, how long of it the record waited in the players' process after it reached the player's socket,
    // to be read and decoded; and the rest, until it reached the socket.
    std::vector<double> WaitedMs;
    std::vector<double> ArrivedMs;
    Duration Began{};                     // On the players' clock.
    std::vector<Duration> SlowAnswersAt;  // Since it began, when each answer that took longer than SlowAnswer came.
    // The whole traffic of a few tables, as the server sees it, and the moves that it carried.
    std::vector<std::string> PayloadsIn;
    std::vector<std::string> PayloadsOut;
    int RecordedMoves = 0;

    void operator+=(const Sample& other);
};

}  // namespace pelmix::bench
