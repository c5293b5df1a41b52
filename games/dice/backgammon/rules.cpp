/*
 * Decides which checker may go where, plays moves and keeps rounds and scores. CheckMove answers
 * for one checker and one die; the functions on using both dice try a move in place with TrialMove
 * and look for a follow-up, and IsLegal joins the two. Moves work on a Turn, a copy taken from the
 * match by CurrentTurn, and Store writes it back. A turn runs from PassTurn through Roll to
 * repeated MoveChecker, and ScoreRound closes a won round.
 */
#include "games/dice/backgammon/rules.h"

#include <algorithm>
#include <functional>

namespace pelmix::backgammon {
namespace {

int Count(const Positions& checkers, int point) {
    return static_cast<int>(std::ranges::count(checkers, point));
}

bool Contains(const std::vector<int>& values, int value) {
    return std::ranges::find(values, value) != values.end();
}

// The distinct values, highest first.
std::vector<int> Distinct(std::vector<int> dice) {
    std::ranges::sort(dice, std::greater<>());
    dice.erase(std::unique(dice.begin(), dice.end()), dice.end());
    return dice;
}

bool AllEqual(const std::vector<int>& dice) {
    return std::ranges::adjacent_find(dice, std::not_equal_to<>()) == dice.end();
}

// Returns 15, one past the end, when the point is empty, so callers make sure first that a checker
// stands there.
int LowestOn(const Positions& checkers, int point) {
    return static_cast<int>(std::ranges::find(checkers, point) - checkers.begin());
}

// A move tried on the live state, undone when it goes out of scope.
class TrialMove {
public:
    TrialMove(Turn& turn, int checker, const Landing& landing)
        : _turn(turn), _checker(checker), _origin(turn.Own[checker]) {
        if (landing.Hit) {
            _hit = LowestOn(turn.Other, landing.Destination);
            turn.Other[_hit] = Bar;
        }
        turn.Own[checker] = landing.Destination;
    }
    ~TrialMove() {
        // The mover still stands on the hit point, which gives the hit checker's old place; so
        // this runs before the mover goes back.
        if (_hit >= 0) _turn.Other[_hit] = _turn.Own[_checker];
        _turn.Own[_checker] = _origin;
    }
    TrialMove(const TrialMove&) = delete;
    TrialMove& operator=(const TrialMove&) = delete;

private:
    Turn& _turn;
    int _checker;
    int _origin;
    int _hit = -1;
};

bool AnyMove(const Turn& turn, const std::vector<int>& values) {
    for (int die : Distinct(values))
        if (CanMoveWithDice(turn, die)) return true;
    return false;
}

}  // namespace

// Two checkers on 0, five on 11, three on 16 and five on 18; Black's is the same seen from the
// other side, 23 minus each.
const Positions WhiteSetup{0, 0, 11, 11, 11, 11, 11, 16, 16, 16, 18, 18, 18, 18, 18};
const Positions BlackSetup{23, 23, 12, 12, 12, 12, 12, 7, 7, 7, 5, 5, 5, 5, 5};

// The bar and the borne-off place count as outside both homes.
bool InHome(int point, bool white) {
    return white ? point >= 18 && point <= 23 : point >= 0 && point <= 5;
}

int Mirrored(int position) {
    return position >= 0 && position <= 23 ? 23 - position : position;
}

std::optional<Landing> CheckMove(const Turn& turn, int checker, int die) {
    if (checker < 0 || checker >= Checkers || die < 1 || die > 6) return std::nullopt;
    const int position = turn.Own[checker];
    if (position == BorneOff) return std::nullopt;
    const bool onBar = Count(turn.Own, Bar) > 0;
    // A waiting checker has to enter before any other may move.
    if (onBar && position != Bar) return std::nullopt;
    // White enters on 0-5 and Black on 18-23: a 3 brings White to 2 and Black to 21.
    const int destination =
        position == Bar ? (turn.White ? die - 1 : 24 - die) : (turn.White ? position + die : position - die);
    if (destination > 23 || destination < 0) {
        if (onBar) return std::nullopt;
        for (int other : turn.Own)
            if (other != BorneOff && !InHome(other, turn.White)) return std::nullopt;
        // White on 20 and Black on 3 both need a 4. A higher die also serves, but not while a
        // checker stands farther back: White on 22 may not leave by a 6 with another on 19.
        const int needed = turn.White ? 24 - position : position + 1;
        if (die == needed) return Landing{BorneOff};
        for (int other : turn.Own) {
            const bool fartherBack = turn.White ? other >= 18 && other < position : other <= 5 && other > position;
            if (fartherBack) return std::nullopt;
        }
        return Landing{BorneOff};
    }
    const int opponents = Count(turn.Other, destination);
    // The restriction holds for whichever checker stands on a listed point. Bearing off has
    // returned above and is free of it.
    if (Contains(turn.AttackedInBase, position)) {
        if (opponents == 1) return Landing{destination, true};
        return std::nullopt;
    }
    if (opponents >= 2) return std::nullopt;
    return Landing{destination, opponents == 1};
}

bool CanMoveWithDice(const Turn& turn, int die) {
    for (int checker = 0; checker < Checkers; ++checker)
        if (CheckMove(turn, checker, die)) return true;
    return false;
}

// Plays the move on trial and asks whether a remaining die can follow. A single die or a pair
// leaves no order to choose, so the answer is true without a look at the move. Otherwise the die
// must be among turn.Dice, since its entry is erased.
bool CanUseBothDicesIfMoveFirst(Turn& turn, int checker, int die) {
    if (turn.Dice.size() < 2 || AllEqual(turn.Dice)) return true;
    const std::optional<Landing> landing = CheckMove(turn, checker, die);
    if (!landing) return false;
    std::vector<int> rest = turn.Dice;
    rest.erase(std::ranges::find(rest, die));
    // Lives until the return value is known, then puts the position back.
    const TrialMove trial(turn, checker, *landing);
    return AnyMove(turn, rest);
}

bool CanUseBothDicesWithAnyOrder(Turn& turn) {
    if (turn.Dice.size() < 2) return false;
    if (AllEqual(turn.Dice)) return true;
    for (int die : Distinct(turn.Dice))
        for (int checker = 0; checker < Checkers; ++checker)
            if (turn.Own[checker] != BorneOff && CheckMove(turn, checker, die) &&
                CanUseBothDicesIfMoveFirst(turn, checker, die))
                return true;
    return false;
}

// One value left is allowed if it can move. If both dice can be played in some order, those that
// can go first are allowed; otherwise the higher one that can move at all. With 6 and 2, each
// playable but not together, the result is {6}.
std::vector<int> AllowedDices(Turn& turn) {
    const std::vector<int> values = Distinct(turn.Dice);
    std::vector<int> allowed;
    if (values.size() == 1) {
        if (CanMoveWithDice(turn, values[0])) allowed.push_back(values[0]);
        return allowed;
    }
    if (values.empty()) return allowed;
    if (CanUseBothDicesWithAnyOrder(turn)) {
        for (int die : values)
            for (int checker = 0; checker < Checkers; ++checker)
                if (CheckMove(turn, checker, die) && CanUseBothDicesIfMoveFirst(turn, checker, die)) {
                    allowed.push_back(die);
                    break;
                }
        if (allowed.empty())
            for (int die : values)
                if (CanMoveWithDice(turn, die)) allowed.push_back(die);
        return allowed;
    }
    for (int die : values)
        if (CanMoveWithDice(turn, die)) return {die};
    return allowed;
}

// Refuses a move that strands the other die while another checker could use this die and keep
// both. With one value left it says nothing of the checker itself, so callers ask CheckMove too.
bool IsMoveAllowedByRule(Turn& turn, int checker, int die) {
    if (!Contains(AllowedDices(turn), die)) return false;
    if (Distinct(turn.Dice).size() < 2 || !CanUseBothDicesWithAnyOrder(turn) ||
        CanUseBothDicesIfMoveFirst(turn, checker, die))
        return true;
    for (int other = 0; other < Checkers; ++other)
        if (other != checker && CanUseBothDicesIfMoveFirst(turn, other, die)) return false;
    return true;
}

bool IsLegal(Turn& turn, int checker, int die) {
    return Contains(turn.Dice, die) && CheckMove(turn, checker, die) && IsMoveAllowedByRule(turn, checker, die);
}

bool CanMoveCheckers(Turn& turn) {
    if (turn.Dice.empty()) return false;
    if (AnyMove(turn, turn.Dice)) return true;
    if (turn.AttackedInBase.empty()) return false;
    // Set aside, not dropped: if no move appears without the restriction, the list goes back as it
    // was. Once lifted it stays lifted in turn, which Roll and MoveChecker store.
    std::vector<int> kept = std::move(turn.AttackedInBase);
    turn.AttackedInBase.clear();
    if (AnyMove(turn, turn.Dice)) return true;
    turn.AttackedInBase = std::move(kept);
    return false;
}

// Looks at the bar and the entry points, not at dice or the rest of the board, so true does not
// promise a move.
bool CanPotentiallyMove(const Positions& own, const Positions& other, bool white) {
    if (Count(own, Bar) == 0) return true;
    for (int i = 0; i < 6; ++i)
        if (Count(other, white ? i : 18 + i) < 2) return true;
    return false;
}

bool IsWinner(const Positions& checkers) {
    return Count(checkers, BorneOff) == Checkers;
}

// Expects a die that is in turn.Dice and takes out one entry. If CheckMove refuses, nothing has
// changed yet.
std::optional<int> ApplyMove(Turn& turn, int checker, int die) {
    const std::optional<Landing> landing = CheckMove(turn, checker, die);
    if (!landing) return std::nullopt;
    turn.Dice.erase(std::ranges::find(turn.Dice, die));
    std::optional<int> hit;
    if (landing->Hit) {
        hit = LowestOn(turn.Other, landing->Destination);
        turn.Other[*hit] = Bar;
        if (InHome(landing->Destination, turn.White)) turn.AttackedInBase.push_back(landing->Destination);
    }
    const int origin = turn.Own[checker];
    turn.Own[checker] = landing->Destination;
    // The list follows the checker: White hitting on 19 and from there on 22 takes it from [19] to
    // [19, 22] to [22].
    if (origin != landing->Destination)
        if (const auto listed = std::ranges::find(turn.AttackedInBase, origin); listed != turn.AttackedInBase.end())
            turn.AttackedInBase.erase(listed);
    return hit;
}

Turn Match::CurrentTurn() const {
    const Player& mover = Clients[ClientTurn];
    return {.White = mover.clientColor == ClientColor::White,
            .Own = mover.checkers,
            .Other = Clients[1 - ClientTurn].checkers,
            .Dice = mover.remainingDices,
            .AttackedInBase = mover.attackedInBase};
}

// Writes by ClientTurn, so the turn must not pass between CurrentTurn and Store, or the two sides
// would change places.
void Match::Store(const Turn& turn) {
    Player& mover = Clients[ClientTurn];
    mover.checkers = turn.Own;
    Clients[1 - ClientTurn].checkers = turn.Other;
    mover.remainingDices = turn.Dice;
    mover.attackedInBase = turn.AttackedInBase;
}

void SetUpMatch(Match& match, const std::string& white, const std::string& black, int numdast) {
    match.GoalScore = numdast == 1 ? 3 : numdast == 2 ? 5 : 1;
    match.Clients[0] = {.clientId = white, .clientColor = ClientColor::White, .checkers = WhiteSetup};
    match.Clients[1] = {.clientId = black, .clientColor = ClientColor::Black, .checkers = BlackSetup};
}

std::optional<int> RoundWinner(const Match& match) {
    if (IsWinner(match.Clients[0].checkers)) return 0;
    if (IsWinner(match.Clients[1].checkers)) return 1;
    return std::nullopt;
}

std::optional<int> ScoreRound(Match& match) {
    const std::optional<int> winner = RoundWinner(match);
    if (!winner) return std::nullopt;
    const Player& loser = match.Clients[1 - *winner];
    int points = 1;
    // With none of the loser's checkers borne off the round counts two, or three if one is on the
    // bar or in the winner's home.
    if (std::ranges::count(loser.checkers, BorneOff) == 0) {
        points = 2;
        const bool white = match.Clients[*winner].clientColor == ClientColor::White;
        if (std::ranges::any_of(loser.checkers, [&](int p) { return p == Bar || InHome(p, white); })) points = 3;
    }
    match.Clients[*winner].score += points;
    // Returns before the reset, so a decided match keeps its final board.
    if (MatchWon(match, *winner)) return winner;
    for (Player& client : match.Clients) {
        client.checkers = client.clientColor == ClientColor::White ? WhiteSetup : BlackSetup;
        client.remainingDices.clear();
        client.turnState = 0;
    }
    match.ClientTurn = 1 - *winner;
    match.BetweenRounds = true;
    return winner;
}

// A score can pass the goal: a gammon brings two points in a match to 1.
bool MatchWon(const Match& match, int seat) {
    return match.Clients[seat].score >= match.GoalScore;
}

void PassTurn(Match& match) {
    const int next = 1 - match.ClientTurn;
    // When the other waits on the bar before six closed points, the mover keeps the turn and rolls
    // again.
    if (CanPotentiallyMove(match.Clients[next].checkers, match.Clients[match.ClientTurn].checkers,
                           match.Clients[next].clientColor == ClientColor::White))
        match.ClientTurn = next;
    Player& client = match.Clients[match.ClientTurn];
    client.attackedInBase.clear();
    client.remainingDices.clear();
    client.turnState = 0;
}

bool Roll(Match& match, Random& chance) {
    Player& client = match.Clients[match.ClientTurn];
    client.turnState = 1;
    const int first = chance.Next(1, 7);
    const int second = chance.Next(1, 7);
    // Two threes give {3, 3, 3, 3}.
    client.remainingDices = first == second ? std::vector<int>(4, first) : std::vector<int>{first, second};
    Turn turn = match.CurrentTurn();
    const bool canMove = CanMoveCheckers(turn);
    match.Store(turn);
    return canMove;
}

// Expects a move that IsLegal has passed, as ApplyMove's result is not looked at. The win is
// tested before the dice, since the last checker may leave with the last die.
Moved MoveChecker(Match& match, int checker, int die) {
    Turn turn = match.CurrentTurn();
    ApplyMove(turn, checker, die);
    match.Store(turn);
    const Player& mover = match.Clients[match.ClientTurn];
    if (IsWinner(mover.checkers)) return Moved::RoundWon;
    if (mover.remainingDices.empty()) return Moved::TurnDone;
    // Asked now, so that the home-hit list is as it stands after the move.
    turn = match.CurrentTurn();
    const bool canMove = CanMoveCheckers(turn);
    match.Store(turn);
    return canMove ? Moved::MovesOn : Moved::TurnDone;
}

}  // namespace pelmix::backgammon
