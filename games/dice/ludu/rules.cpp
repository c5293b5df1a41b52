/*
 * Works out where pawns go on the shared track and in the home columns, and carries the table from
 * turn to turn. PassTurn raises isClientTurn for one player, RollFor lowers it and may open a
 * choice, and MovePawn or BringIn then changes the squares. Movable and MayChoose decide what is
 * allowed; MovePawn and BringIn do not ask again, so the caller has to. Players are known by their
 * position in Clients, so an index kept across Remove may mean somebody else.
 */
#include "games/dice/ludu/rules.h"

#include <algorithm>

namespace pelmix::ludu {
namespace {

struct ColourSquares {
    int Start, Exit, SafeStart, End;
};

// A value outside the four colours gives nullopt, which the getters below turn into 0.
std::optional<ColourSquares> SquaresOf(ClientColor color) {
    switch (color) {
        case ClientColor::Blue:
            return ColourSquares{Values::BlueStartPoint, Values::BlueExitPoint, Values::BlueSafeStart,
                                 Values::BlueEndPoint};
        case ClientColor::Yellow:
            return ColourSquares{Values::YellowStartPoint, Values::YellowExitPoint, Values::YellowSafeStart,
                                 Values::YellowEndPoint};
        case ClientColor::Green:
            return ColourSquares{Values::GreenStartPoint, Values::GreenExitPoint, Values::GreenSafeStart,
                                 Values::GreenEndPoint};
        case ClientColor::Red:
            return ColourSquares{Values::RedStartPoint, Values::RedExitPoint, Values::RedSafeStart,
                                 Values::RedEndPoint};
    }
    return std::nullopt;
}

}  // namespace

// The layout is alike for every colour: a ladder three squares after its start and a snake's head
// on the square just before it, as 16 and 12 are for Red's start at 13. No shortcut ends where
// another begins, so one lookup after a walk is enough.
const std::map<int, int> Values::Shortcuts{{3, 7}, {16, 20}, {29, 33}, {42, 46}, {12, 9}, {51, 48}, {38, 35}, {25, 22}};

int Values::GetStartPoint(ClientColor color) {
    const auto squares = SquaresOf(color);
    return squares ? squares->Start : 0;
}
int Values::GetExitPoint(ClientColor color) {
    const auto squares = SquaresOf(color);
    return squares ? squares->Exit : 0;
}
int Values::GetSafeStart(ClientColor color) {
    const auto squares = SquaresOf(color);
    return squares ? squares->SafeStart : 0;
}
int Values::GetEndPoint(ClientColor color) {
    const auto squares = SquaresOf(color);
    return squares ? squares->End : 0;
}

// Indexed by the enum's number, so the order here has to follow the order of ClientColor. The mask
// keeps the index within the four entries.
ClientColor Values::Partner(ClientColor color) {
    static constexpr ClientColor partners[] = {ClientColor::Green, ClientColor::Red, ClientColor::Blue,
                                               ClientColor::Yellow};
    return partners[static_cast<int>(color) & 3];
}

bool Values::IsSafePoint(int square) {
    return std::ranges::find(SafePoints, square) != SafePoints.end();
}
bool Values::IsLadderFoot(int square) {
    const auto shortcut = Shortcuts.find(square);
    return shortcut != Shortcuts.end() && shortcut->second > shortcut->first;
}
bool Values::IsSnakeHead(int square) {
    const auto shortcut = Shortcuts.find(square);
    return shortcut != Shortcuts.end() && shortcut->second < shortcut->first;
}

// The exit is tested before the wrap, so a colour turns into its own column while the others walk
// on: from 50 Blue goes to 52, Red to 51 and then to 0. It does not stop at a column's end, where
// one more step would give another number range; callers test the end first.
int NextSquare(ClientColor color, int square) {
    if (square == Values::GetExitPoint(color)) return Values::GetSafeStart(color);
    if (square == 51) return 0;
    return square + 1;
}

Walk WalkFrom(ClientColor color, int square, int steps, bool snakesAndLadders) {
    Walk walk{square, 0};
    for (int i = 0; i < steps; ++i) {
        // Leaving the base uses up the whole die: a 6 puts the pawn on its start square with Steps
        // 1, not five squares further.
        if (walk.Destination == Base) {
            walk.Destination = Values::GetStartPoint(color);
            ++walk.Steps;
            break;
        }
        // A walk stops at the last square, so Steps may be less than asked for. Blue from 48 with
        // 4 goes 49, 50, 52, 53 and counts 4.
        if (walk.Destination == Values::GetEndPoint(color)) break;
        walk.Destination = NextSquare(color, walk.Destination);
        ++walk.Steps;
    }
    // Only the square where the walk ends counts, not those passed on the way, and Steps leaves
    // the shortcut out.
    if (snakesAndLadders)
        if (const auto shortcut = Values::Shortcuts.find(walk.Destination); shortcut != Values::Shortcuts.end())
            walk.Destination = shortcut->second;
    return walk;
}

bool CanWalk(ClientColor color, int square, int steps) {
    if (square == Base) return steps == 6;
    for (int i = 0; i < steps; ++i) {
        // Tested before each step, so arriving with the last step is allowed: Blue on 54 may walk
        // 3 to reach 57, but not 4. A pawn already home cannot move.
        if (square == Values::GetEndPoint(color)) return false;
        square = NextSquare(color, square);
    }
    return true;
}

bool InHomeColumn(ClientColor color, int square) {
    return square >= Values::GetSafeStart(color) && square <= Values::GetEndPoint(color);
}

bool AllHome(ClientColor color, const PawnSquares& pawns) {
    return std::ranges::all_of(pawns, [&](int square) { return square == Values::GetEndPoint(color); });
}

// Searches by colour and not by seat distance, because positions shift when a player leaves. Once
// the partner is gone there is no teammate, though TeamMode stays on.
std::optional<int> Table::Teammate(int client) const {
    if (!TeamMode) return std::nullopt;
    const ClientColor partner = Values::Partner(Clients[client].clientColor);
    for (int i = 0; i < static_cast<int>(Clients.size()); ++i)
        if (i != client && Clients[i].clientColor == partner) return i;
    return std::nullopt;
}

// Beyond the count, only a teammate can block a move: a pawn may not end its walk on a square that
// his pawn holds. His start square is exempt, and so is a safe square with snakes and ladders.
bool Table::CanMovePawn(int client, int pawn, int dice) const {
    const Client& mover = Clients[client];
    if (!CanWalk(mover.clientColor, mover.pawns[pawn], dice)) return false;
    const std::optional<int> teammate = Teammate(client);
    if (!teammate) return true;
    const int destination = GetDestination(client, pawn, dice);
    const Client& partner = Clients[*teammate];
    if (destination == Values::GetStartPoint(partner.clientColor)) return true;
    if (SnakesAndLadders && Values::IsSafePoint(destination)) return true;
    return std::ranges::find(partner.pawns, destination) == partner.pawns.end();
}

int Table::GetDestination(int client, int pawn, int dice) const {
    const Client& mover = Clients[client];
    return WalkFrom(mover.clientColor, mover.pawns[pawn], dice, false).Destination;
}

int Table::CanKill(int client, int pawn, int dice) const {
    const int destination = GetDestination(client, pawn, dice);
    if (SnakesAndLadders && Values::IsSafePoint(destination)) return 0;
    const std::optional<int> teammate = Teammate(client);
    int kills = 0;
    for (int i = 0; i < static_cast<int>(Clients.size()); ++i) {
        // An empty teammate equals no index, so without a partner just the mover is skipped.
        if (i == client || i == teammate) continue;
        if (destination == Values::GetStartPoint(Clients[i].clientColor)) continue;
        // Pawns that share the square all count, so two of them there give 2.
        kills += static_cast<int>(std::ranges::count(Clients[i].pawns, destination));
    }
    return kills;
}

std::vector<SelectablePawnInfo> Table::Movable(int client, int dice) const {
    std::vector<SelectablePawnInfo> movable;
    for (int pawn = 0; pawn < Pawns; ++pawn)
        if (CanMovePawn(client, pawn, dice)) movable.push_back({pawn, false, client});
    if (dice == 6)
        if (const std::optional<int> teammate = Teammate(client))
            for (int pawn = 0; pawn < Pawns; ++pawn)
                if (Clients[*teammate].pawns[pawn] == Base) movable.push_back({pawn, true, *teammate});
    return movable;
}

std::optional<int> Table::Finisher() const {
    const auto finisher =
        std::ranges::find_if(Clients, [](const Client& client) { return AllHome(client.clientColor, client.pawns); });
    if (finisher == Clients.end()) return std::nullopt;
    return static_cast<int>(finisher - Clients.begin());
}

// Stepping back through the list follows the track: with four seated as Blue, Yellow, Green, Red,
// the turn goes from Blue to Red, Green and Yellow.
int Table::PassTurn(int turn, bool holderLeft) {
    const Client& current = Clients[turn];
    // While isClientTurn is still up the holder has not rolled, and his lastDice is from an
    // earlier turn, so an old six earns nothing.
    const bool extraTurn = !holderLeft && current.lastDice == 6 && !current.isClientTurn;
    for (Client& client : Clients) {
        client.isClientTurn = false;
        client.isSelectingPawn = false;
    }
    const int count = static_cast<int>(Clients.size());
    // Adding count before taking 1 keeps the remainder from going negative: from place 0 of four,
    // (0 + 4 - 1) % 4 is 3.
    if (!extraTurn) turn = (turn + count - 1) % count;
    Clients[turn].isClientTurn = true;
    return turn;
}

Roll Table::RollFor(int client, Random& chance) {
    Client& player = Clients[client];
    // Lowered before anything else, so that one turn allows one roll; PassTurn raises it again.
    player.isClientTurn = false;
    Roll roll{.Dice = chance.Next(1, 7)};
    roll.Movable = Movable(client, roll.Dice);
    // The second die replaces the first completely, in lastDice too, and is not followed by a
    // third even if it moves nothing.
    if (roll.Movable.empty() && roll.Dice != 6 && std::ranges::count(player.pawns, Base) >= 2) {
        roll.Dice = chance.Next(1, 7);
        roll.Movable = Movable(client, roll.Dice);
    }
    player.lastDice = roll.Dice;
    // With one pawn or none no choice opens, and the caller acts on the returned Roll. The offers
    // are not cleared after a choice, so they mean something only while isSelectingPawn is up.
    if (roll.Movable.size() > 1) {
        player.selectablePawnsInfo = roll.Movable;
        player.isSelectingPawn = true;
    }
    return roll;
}

PawnMoved Table::MovePawn(int client, int pawn, int steps) {
    Client& mover = Clients[client];
    // The victims are looked for where the shortcut ends, not at its foot or head.
    const Walk walk = WalkFrom(mover.clientColor, mover.pawns[pawn], steps, SnakesAndLadders);
    const std::optional<int> teammate = Teammate(client);
    PawnMoved moved{.Steps = walk.Steps};
    const bool protectedSquare = SnakesAndLadders && Values::IsSafePoint(walk.Destination);
    for (int i = 0; i < static_cast<int>(Clients.size()); ++i) {
        Client& other = Clients[i];
        if (i == client || i == teammate || protectedSquare) continue;
        if (walk.Destination == Values::GetStartPoint(other.clientColor)) continue;
        for (int index = 0; index < Pawns; ++index)
            if (other.pawns[index] == walk.Destination) {
                other.pawns[index] = Base;
                moved.Killed.push_back({other.clientId, index});
            }
    }
    mover.pawns[pawn] = walk.Destination;
    return moved;
}

void Table::BringIn(int owner, int pawn) {
    Clients[owner].pawns[pawn] = Values::GetStartPoint(Clients[owner].clientColor);
}

bool Table::MayChoose(int client, int pawn, bool teammatePawn) const {
    const Client& player = Clients[client];
    if (!player.isSelectingPawn || pawn < 0 || pawn >= Pawns) return false;
    // A teammate's pawn is judged by the table as it stands, not by the offers. Without team mode
    // the flag is ignored and the index means the player's own pawn.
    if (teammatePawn && TeamMode) {
        const std::optional<int> teammate = Teammate(client);
        return teammate && Clients[*teammate].pawns[pawn] == Base && player.lastDice == 6;
    }
    return std::ranges::any_of(player.selectablePawnsInfo, [&](const SelectablePawnInfo& offer) {
        return !offer.IsTeammatePawn && offer.PawnIndex == pawn;
    });
}

int Table::Remove(int leaver, int turn) {
    const std::string holder = Clients[turn].clientId;
    Clients.erase(Clients.begin() + leaver);
    if (Clients.empty()) return 0;
    // The leaver's place now holds the player who followed him, or wraps to 0. If place 2 of four
    // leaves, 2 is returned and PassTurn goes on to 1, the one before the leaver.
    if (leaver == turn) return turn % static_cast<int>(Clients.size());
    // The erase may have shifted the holder, so he is found again by his id.
    const auto found = std::ranges::find(Clients, holder, &Client::clientId);
    turn = found == Clients.end() ? 0 : static_cast<int>(found - Clients.begin());
    Client& current = Clients[turn];
    if (!current.isSelectingPawn) return turn;
    // The leaver's offers go before the indices shift. The other way round, an owner moving from 2
    // to 1 would be taken for a leaver at 1.
    std::erase_if(current.selectablePawnsInfo,
                  [&](const SelectablePawnInfo& offer) { return offer.OwnerClientIndex == leaver; });
    for (SelectablePawnInfo& offer : current.selectablePawnsInfo)
        if (offer.OwnerClientIndex > leaver) --offer.OwnerClientIndex;
    if (current.selectablePawnsInfo.empty()) current.isSelectingPawn = false;
    return turn;
}

}  // namespace pelmix::ludu
