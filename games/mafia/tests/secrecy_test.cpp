// Everything that an outsider is sent in a whole game, the room's record included, tells nothing of the hidden roles.
#include <gtest/gtest.h>

#include "games/mafia/server/mafia_server.h"
#include "games/mafia/tests/script.h"
#include "platform/json/json.h"
#include "testing/games/room_bed.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;

constexpr std::size_t OrdinaryCitizens = 6;

struct Game {
    std::map<std::string, Rolls> Deal;
    std::vector<std::string> CitizensTraffic;
    std::vector<std::string> SpectatorsTraffic;
};

// Up to the last view, which announces every role.
std::vector<std::string> TrafficOf(const RoomBed& bed, const std::string& userId, const std::vector<Rolls>& senario) {
    std::vector<std::string> traffic;
    for (Net_RoomOrGameData record : bed.Hub.SentOf<Net_RoomOrGameData>(userId)) {
        const auto* message = record.GameData.As<Net_MafiaGame>();
        if (message && message->MafiaGameData && message->MafiaGameData->IsMafiaWin) return traffic;
        // The order in which the room's maker listed the roles is the one thing that the games are meant to differ in.
        EXPECT_EQ(std::exchange(record.RoomData.room.MafiaSenario.Rolls, {}), senario);
        traffic.push_back(WriteJson(record, Dialect::App));
    }
    ADD_FAILURE() << "The Mafia has not won";
    return traffic;
}

// The same seed shuffles alike, so another order of `hidden` gives the hidden roles to other players among the same
// ones.
Game PlayWith(std::vector<Rolls> hidden) {
    std::vector<Rolls> senario = std::move(hidden);
    senario.resize(senario.size() + OrdinaryCitizens, OrdinaryCitizen);
    UserIds seats{"god", ""};
    for (std::size_t seat = 0; seat < senario.size(); ++seat) seats.push_back("p" + std::to_string(seat));
    RoomBed bed({ServerEntry()});
    bed.StartGame({.MafiaSenario = {.Rolls = senario}, .roomType = MafiaTypeKey}, seats);
    bed.Watch("watcher");

    const auto isOrdinary = [](Rolls role) { return role == OrdinaryCitizen; };
    const Script script{[&](const Net_MafiaMove& move) { bed.Send(move.MiniMafiaAction->UserId, move); }, isOrdinary,
                        isOrdinary};
    Game game;
    std::string lastCitizen;
    AnyRecord shown;
    for (; bed.Room().IsInGame() && bed.Loop.Now() < 3h; bed.Loop.Advance(1s)) {
        const AnyRecord latest = bed.Room().GetUserById("god")->LastGameStateCache;
        if (std::exchange(shown, latest).Address() == latest.Address()) continue;
        const MafiaGameDataForClinet& view = *latest.As<Net_MafiaGame>()->MafiaGameData;
        for (const MiniMafiaGame& seat : view.MiniMafiaGameList) {
            game.Deal[seat.UserId] = seat.MyRoll;
            if (isOrdinary(seat.MyRoll)) lastCitizen = seat.UserId;
        }
        script.Play(view);
    }
    game.CitizensTraffic = TrafficOf(bed, lastCitizen, senario);
    game.SpectatorsTraffic = TrafficOf(bed, "watcher", senario);
    return game;
}

TEST(MafiaSecrecy, AWholeGameLooksTheSameWhoeverHoldsTheHiddenRoles) {
    std::vector hidden{Godfather, Doctor, Nato,   Detective, HostageTaker, Guard,
                       Impostor,  Mayor,  Yakuza, Rifleman,  Lover};
    const Game first = PlayWith(hidden);
    EXPECT_GT(first.CitizensTraffic.size(), 200u);
    for (const int shift : {1, 4}) {
        std::ranges::rotate(hidden, hidden.begin() + shift);
        const Game other = PlayWith(hidden);
        EXPECT_NE(other.Deal, first.Deal);
        EXPECT_TRUE(other.CitizensTraffic == first.CitizensTraffic);
        EXPECT_TRUE(other.SpectatorsTraffic == first.SpectatorsTraffic);
    }
}

}  // namespace
}  // namespace pelmix::mafia
