// Ludu's board and walk, the same on the server and on the tables.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "games/dice/ludu/records.h"
#include "platform/async/date_time.h"
#include "platform/async/random.h"

namespace pelmix::ludu {

// A player's time for a roll and for choosing a pawn; the server then plays for him.
inline constexpr Duration TurnTime = std::chrono::seconds(10);

using PawnSquares = std::array<int, Pawns>;

// Squares 0-51 are the shared track; each colour has a home column of six squares after it.
struct Values {
    static constexpr int BlueStartPoint = 0, BlueExitPoint = 50, BlueSafeStart = 52, BlueEndPoint = 57;
    static constexpr int YellowStartPoint = 39, YellowExitPoint = 37, YellowSafeStart = 70, YellowEndPoint = 75;
    static constexpr int GreenStartPoint = 26, GreenExitPoint = 24, GreenSafeStart = 58, GreenEndPoint = 63;
    static constexpr int RedStartPoint = 13, RedExitPoint = 11, RedSafeStart = 64, RedEndPoint = 69;
    // Ladders climb and snakes fall; only with snakes and ladders.
    static const std::map<int, int> Shortcuts;
    // They protect their pawns only with snakes and ladders.
    static constexpr std::array<int, 4> SafePoints{8, 21, 34, 47};

    static int GetStartPoint(ClientColor color);
    static int GetExitPoint(ClientColor color);
    static int GetSafeStart(ClientColor color);
    static int GetEndPoint(ClientColor color);
    // Blue plays with Green, Yellow with Red.
    static ClientColor Partner(ClientColor color);
    static bool IsSafePoint(int square);
    static bool IsLadderFoot(int square);
    static bool IsSnakeHead(int square);
};

int NextSquare(ClientColor color, int square);

struct Walk {
    int Destination = Base;
    int Steps = 0;  // Taken; leaving the base is one.
};
// Where `steps` take a pawn, a shortcut at the end followed when `snakesAndLadders`.
Walk WalkFrom(ClientColor color, int square, int steps, bool snakesAndLadders);
// A pawn leaves the base only with a 6, and reaches its last square only with the exact count.
bool CanWalk(ClientColor color, int square, int steps);
bool InHomeColumn(ClientColor color, int square);
bool AllHome(ClientColor color, const PawnSquares& pawns);

struct SelectablePawnInfo {
    int PawnIndex = 0;
    bool IsTeammatePawn = false;
    int OwnerClientIndex = 0;
};

struct Client {
    std::string clientId;
    ClientColor clientColor = ClientColor::Blue;
    int lastDice = 0;
    PawnSquares pawns{Base, Base, Base, Base};
    bool isClientTurn = false;  // May roll.
    bool isSelectingPawn = false;
    std::vector<SelectablePawnInfo> selectablePawnsInfo;
};

// What a roll comes to: the die, and the pawns that may move with it.
struct Roll {
    int Dice = 0;
    std::vector<SelectablePawnInfo> Movable;
};
// What a pawn's move did: the squares walked, and the pawns that it sent back to base.
struct PawnMoved {
    int Steps = 0;
    std::vector<KilledPawnInfo> Killed;
};

// The players still in the game, in seat order, and the rules that they play by.
struct Table {
    std::vector<Client> Clients;
    bool SnakesAndLadders = false;
    bool TeamMode = false;

    // The list position of this player's partner while he is in the game.
    std::optional<int> Teammate(int client) const;
    bool CanMovePawn(int client, int pawn, int dice) const;
    // The walk's end, no shortcut followed; a pawn in base gives its start square.
    int GetDestination(int client, int pawn, int dice) const;
    // How many opposing pawns the move would send back to base.
    int CanKill(int client, int pawn, int dice) const;
    // The pawns that may move with this die: own first, then the teammate's in base on a 6.
    std::vector<SelectablePawnInfo> Movable(int client, int dice) const;

    // The first player who has all his pawns home, if any.
    std::optional<int> Finisher() const;
    // The turn after `turn`'s holder: the one before him in the list, or he again after a six unless he has left.
    int PassTurn(int turn, bool holderLeft);
    // The player rolls, once more when he is stuck in base with two or more pawns; with several pawns to move he
    // chooses one.
    Roll RollFor(int client, Random& chance);
    // The pawn walks the die's count, and the others' pawns on the square it reaches go back to base, but on their own
    // start, on a teammate's and on a safe square.
    PawnMoved MovePawn(int client, int pawn, int steps);
    // A teammate's pawn leaves the base on his partner's six.
    void BringIn(int owner, int pawn);
    // Whether the player who chooses may take this pawn: one that he was offered, or his teammate's in base on a six.
    bool MayChoose(int client, int pawn, bool teammatePawn) const;
    // Takes the leaver out of the list, and his teammate's pawns out of the open choice of the turn's holder; the
    // holder's place after it.
    int Remove(int leaver, int turn);
};

}  // namespace pelmix::ludu
