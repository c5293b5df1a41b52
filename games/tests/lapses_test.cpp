// A person who lets every turn of his run out, in each listed game: a game that puts him out for it tells him so
// once, before its result, and a lapse that chooses in his place tells him what it chose, each outside the table.
#include <gmock/gmock.h>

#include <map>

#include "games/harness_drivers.h"
#include "games/kit/rules/lapses.h"
#include "games/server_games.h"
#include "protocol/notice_records.h"
#include "testing/games/room_bed.h"

namespace pelmix {
namespace {

std::vector<std::string> DrivenKeys() {
    const GameCatalog served = ServerGames();
    std::vector<std::string> keys;
    for (const GameServerEntry& entry : served.Entries())
        if (DriverOf(entry.Game.Key)) keys.push_back(entry.Game.Key);
    return keys;
}

// The games that put out a person who lets his turns run out, and those whose lapses choose for him a card, a roll,
// a row, a formation, a tile, a piece, a pawn or a lost card. The quiz keeps one who answers nothing, and the other
// games' lapses pass (carrom, a Ludu roll), run a clock (photo pairs), draw by their rules or end the game by its own
// result.
const std::set<std::string> PutsOut = {"dot", "monopoly", "arrowfell"};
const std::set<std::string> Chooses = {"hokm", "hearts",    "pasur4barg", "shelem",   "hokm2n", "backgammon",
                                       "fekr", "airsoccer", "domino",     "checkers", "coup"};

class Lapsing : public testing::TestWithParam<std::string> {};

TEST_P(Lapsing, APersonPutOutIsToldOnceBeforeTheResultAndWhatALapseChoseIsTold) {
    const std::string& key = GetParam();
    const std::unique_ptr<GameDriver> driver = DriverOf(key);
    RoomBed bed({driver->Entry()});
    // What each person is told outside the table, and whether the game still ran then.
    struct Told {
        std::string Text;
        bool InGame;
    };
    std::map<std::string, std::vector<Told>> toldTo;
    bed.Hub.OnSend = [&](const std::string& userId, const AnyRecord& record) {
        if (const auto* notice = record.As<Net_ServerMessage>()) {
            const ActiveRoomSession* room = bed.FindRoom();
            toldTo[userId].push_back({notice->msg.Str(), room && room->IsInGame()});
        }
    };
    const std::vector<std::string> people = StartAsTheHarnessSeatsIt(bed, *driver);
    ASSERT_FALSE(people.empty());
    const std::string idler = people.front();
    ASSERT_TRUE(bed.Room().IsInGame());

    // The others play; he never moves.
    Random moves(3);
    for (int step = 0; step < 20000 && bed.Room().IsInGame(); ++step) {
        for (const std::string& person : people) {
            if (person == idler) continue;
            const DrivenGame game{*bed.Room().GameServer(), bed.Room(), moves};
            if (AnyRecord move = driver->LegalMove(game, person)) bed.Send(person, move);
            if (!bed.Room().IsInGame()) break;
        }
        bed.Loop.Advance(250ms);
    }

    const std::vector<Told>& told = toldTo[idler];
    const auto removals =
        std::ranges::count_if(told, [](const Told& each) { return each.Text == RemovedForLapsesText; });
    if (PutsOut.contains(key)) {
        EXPECT_EQ(removals, 1) << "he is told once that he is out";
    } else {
        EXPECT_EQ(removals, 0);
    }
    for (const Told& each : told) EXPECT_TRUE(each.InGame) << "told before the result: " << each.Text;
    if (Chooses.contains(key)) {
        EXPECT_TRUE(std::ranges::any_of(told, [](const Told& each) {
            return each.Text.find("به‌جای شما") != std::string::npos;
        })) << "what a lapse chose for him";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Lapsing, testing::ValuesIn(DrivenKeys()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace pelmix
