/*
 * Plays carrom for the random-play harness by reading the true match on the server and building
 * strike records from it. For a good move, Targets picks the coins worth pocketing, Best hands
 * their positions to BestCut, and LegalMove turns the result into the player's own view. Bad moves
 * are built from the same record with one thing wrong, and the fingerprint writes the state out as
 * text so that two states can be compared.
 */
#include "games/board/carrom/driver/driver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelmix::carrom {
namespace {

// The cast is unchecked, so `driven` must hold a CarromServer.
const Match& StateOf(const DrivenGame& driven) {
    return static_cast<const CarromServer&>(driven.Server).Truth().Match;
}

// Fills the client half alone; ClientAction keeps its default, Strike. Position and angle are in
// the player's view, not the board's.
Net_CaromData Strike(const Match& match, const std::string& player, float position, float angle, float power) {
    return {.clientActionData = {.RoomId = match.RoomId,
                                 .ClientId = player,
                                 .StrikePos = position,
                                 .StrikeAngle = angle,
                                 .StrikePower = power}};
}

}  // namespace

TableSetup Driver::Setup(Random& chance) {
    // Freestyle to a low target ends soonest; Classic and Pool only when a side has pocketed all its coins. Robots
    // strike at random and idle people not at all, so one player never idles or leaves, and aims.
    const int mode = chance.Chance(0.7) ? 2 : chance.Next(0, 2);
    // The target is at most 40, below the 50 at which the form's slider starts, and Settings::Of
    // keeps it as it is.
    TableSetup setup{.Room = {.numdast = chance.Next(1, 4) * 10, .GameType = mode}, .Seats = {Occupant::SteadyPerson}};
    // One or three others make a table of two or four, the sizes for which SeatOf lays out even
    // teams.
    const int others = chance.Chance(0.6) ? 1 : 3;
    for (int i = 0; i < others; ++i) setup.Seats.push_back(chance.Chance(0.3) ? Occupant::Robot : Occupant::Person);
    setup.TimeLimit = 12h;
    return setup;
}

namespace {

// The coins worth pocketing now, and the pockets they may go to.
std::vector<int> Targets(const Match& match, const Client& me, std::vector<int>& pockets) {
    const CarromPhysics& board = *match.Board;
    pockets = {0, 1, 2, 3};
    std::vector<int> coins;
    const Coin& queen = board.Coins[0];
    // While this seat's queen awaits her cover, an own coin counts in her pocket alone, so the
    // other pockets are dropped.
    if (match.queenPocketTurn == me.Index && queen.Pocketed) pockets = {queen.PocketedHoleIndex};
    int own = 0;
    for (int k = 1; k < CoinCount; ++k) own += !board.Coins[k].Pocketed && board.Coins[k].Team == me.Team;
    for (int k = 0; k < CoinCount; ++k) {
        const Coin& coin = board.Coins[k];
        if (coin.Pocketed) continue;
        if (match.Mode == CarromGameMode::Freestyle) {
            coins.push_back(k);
        } else if (coin.Team == QueenTeam) {
            // The queen becomes a target once two or fewer own coins are left, and not while she
            // awaits a cover.
            if (own <= 2 && match.queenPocketTurn == -1) coins.push_back(k);
        } else if (coin.Team == me.Team && (own > 1 || queen.Pocketed)) {
            coins.push_back(k);
        }
    }
    return coins;
}

// A cut of a coin worth pocketing into a pocket that it may go to.
Aim Best(const Match& match, const Client& me) {
    const CarromPhysics& board = *match.Board;
    std::vector<int> pockets;
    const std::vector<int> worth = Targets(match, me, pockets);
    std::vector<simphys::FloatVector2> coins;
    std::vector<int> targets;
    for (int k = 0; k < CoinCount; ++k) {
        if (board.Coins[k].Pocketed) continue;
        // Pocketed coins are left out of `coins`, so a target is a place in that list and not a
        // board index. If coin 0 is pocketed and the rest are not, board coin 3 becomes target 2.
        // The size is read before the push, when it equals the coin's coming place.
        if (std::ranges::count(worth, k) > 0) targets.push_back(static_cast<int>(coins.size()));
        coins.push_back(simphys::ToKilnVector(board.Coins[k].Entity.Position));
    }
    return BestCut(coins, targets, pockets, me.Index, static_cast<int>(match.Clients.size()));
}

}  // namespace

AnyRecord Driver::LegalMove(const DrivenGame& driven, const std::string& player) {
    const Match& match = StateOf(driven);
    const auto found = std::ranges::find(match.Clients, player, &Client::ClientId);
    // An empty record means that this player has no move to make now.
    if (found == match.Clients.end() || found->Index != match.ClientTurn || found->TurnState != 1) return {};
    const int players = static_cast<int>(match.Clients.size());
    const Aim aim = Best(match, *found);
    if (aim.Score > 0 && driven.Chance.Chance(0.85)) {
        // BestCut answers in board degrees, and taking off the seat's offset undoes what
        // BoardAngle adds: for seat 1 of two, 170 on the board is sent as -10.
        return Strike(match, player, aim.Place, aim.BoardAngle - SeatOffset(found->Index, players), aim.Power);
    }
    // Otherwise anywhere, as a careless player would.
    const float place = static_cast<float>(driven.Chance.NextDouble(-StrikerReach, StrikerReach));
    const float angle = static_cast<float>(driven.Chance.NextDouble(-90, 90));
    return Strike(match, player, place, angle, static_cast<float>(driven.Chance.NextDouble(0.08, MostPower)));
}

AnyRecord Driver::IllegalMove(const DrivenGame& driven, const std::string& member) {
    const Match& match = StateOf(driven);
    const auto found = std::ranges::find(match.Clients, member, &Client::ClientId);
    const bool onTurn = found != match.Clients.end() && found->Index == match.ClientTurn && found->TurnState == 1;
    // Off turn, a well-formed strike is already illegal, so nothing else needs to be wrong with
    // it.
    if (!onTurn) return Strike(match, member, 0, 0, MostPower);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    switch (driven.Chance.Next(0, 3)) {
        case 0: return Strike(match, member, nan, 0, MostPower);
        case 1: return Strike(match, member, 0, 0, std::numeric_limits<float>::infinity());
        default: {
            Net_CaromData other = Strike(match, member, 0, 0, MostPower);
            // The enum has int beneath it, so 1 is a valid value although no enumerator bears it.
            other.clientActionData.ClientAction = static_cast<CaromClientAction>(1);
            return other;
        }
    }
}

std::string Driver::Fingerprint(const DrivenGame& driven) {
    const Match& match = StateOf(driven);
    std::string text = fmt::format("turn {} queen {}", match.ClientTurn, match.queenPocketTurn);
    for (const Client& client : match.Clients)
        text += fmt::format(" {}:{}:{}", client.ClientId, client.TurnState, client.Score);
    for (const CoinData& coin : CoinsOf(*match.Board)) {
        text += " " + coin.position.ToString() + (coin.pocketed ? "p" : "");
    }
    // Velocities tell apart two boards whose coins stand alike but move differently; they follow
    // the order of the space, so that order is part of the fingerprint.
    for (const simphys::Entity* body : match.Board->Space.Entities()) text += " " + body->Velocity.ToString();
    return text;
}

}  // namespace pelmix::carrom
