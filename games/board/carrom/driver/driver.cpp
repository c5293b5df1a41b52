#include "games/board/carrom/driver/driver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelmix::carrom {
namespace {

const Match& StateOf(const DrivenGame& driven) {
    return static_cast<const CarromServer&>(driven.Server).State();
}

Net_CaromData Strike(const Match& match, const std::string& player, float position, float angle, float power) {
    return {.clientActionData = {.RoomId = match.RoomId,
                                 .ClientId = player,
                                 .StrikePos = position,
                                 .StrikeAngle = angle,
                                 .StrikePower = power}};
}

}  // namespace

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<CarromDriver>();
}

TableSetup CarromDriver::Setup(Random& chance) {
    // Freestyle to a low target ends soonest; the other modes end when a side leaves or the harness's players quit.
    const int mode = chance.Chance(0.8) ? 2 : chance.Next(0, 2);
    TableSetup setup{.Room = {.numdast = chance.Next(1, 4) * 10, .GameType = mode}, .Seats = {Occupant::Person}};
    const int others = chance.Chance(0.6) ? 1 : 3;
    for (int i = 0; i < others; ++i) setup.Seats.push_back(chance.Chance(0.3) ? Occupant::Robot : Occupant::Person);
    setup.TimeLimit = 12h;
    return setup;
}

AnyRecord CarromDriver::LegalMove(const DrivenGame& driven, const std::string& player) {
    const Match& match = StateOf(driven);
    const auto found = std::ranges::find(match.Clients, player, &Client::ClientId);
    if (found == match.Clients.end() || found->Index != match.ClientTurn || found->TurnState != 1) return {};
    std::vector<const Coin*> open;
    for (const Coin& coin : match.Board->Coins) {
        if (!coin.Pocketed) open.push_back(&coin);
    }
    const int players = static_cast<int>(match.Clients.size());
    const float place = static_cast<float>(driven.Chance.NextDouble(-StrikerReach, StrikerReach));
    const float power = static_cast<float>(driven.Chance.NextDouble(0.08, MostPower));
    if (open.empty()) return Strike(match, player, place, 0, power);
    const Coin& target = *driven.Chance.Pick(open);
    const simphys::FloatVector2 from = BoardPosition(found->Index, players, place);
    const simphys::FloatVector2 to = simphys::ToKilnVector(target.Entity.Position);
    const float boardAngle = std::atan2(-(to.X - from.X), to.Y - from.Y) * RadiansToDegrees;
    return Strike(match, player, place, boardAngle - SeatOffset(found->Index, players), power);
}

AnyRecord CarromDriver::IllegalMove(const DrivenGame& driven, const std::string& member) {
    const Match& match = StateOf(driven);
    const auto found = std::ranges::find(match.Clients, member, &Client::ClientId);
    const bool onTurn = found != match.Clients.end() && found->Index == match.ClientTurn && found->TurnState == 1;
    if (!onTurn) return Strike(match, member, 0, 0, MostPower);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    switch (driven.Chance.Next(0, 3)) {
        case 0: return Strike(match, member, nan, 0, MostPower);
        case 1: return Strike(match, member, 0, 0, std::numeric_limits<float>::infinity());
        default: {
            Net_CaromData other = Strike(match, member, 0, 0, MostPower);
            other.clientActionData.ClientAction = static_cast<CaromClientAction>(1);
            return other;
        }
    }
}

std::string CarromDriver::Fingerprint(const DrivenGame& driven) {
    const Match& match = StateOf(driven);
    std::string text = fmt::format("turn {} queen {}", match.ClientTurn, match.QueenPocketTurn);
    for (const Client& client : match.Clients)
        text += fmt::format(" {}:{}:{}", client.ClientId, client.TurnState, client.Score);
    for (const CoinData& coin : CoinsOf(*match.Board)) {
        text += " " + coin.position.ToString() + (coin.pocketed ? "p" : "");
    }
    for (const simphys::Entity* body : match.Board->Space.Entities()) text += " " + body->Velocity.ToString();
    return text;
}

}  // namespace pelmix::carrom
