// A person who lets every turn of his run out, in each listed game: a game that puts him out for it tells him so
// once, before its result, and every lapse that chooses or passes in his place tells him once what it did, each
// outside the table.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "games/harness_drivers.h"
#include "games/kit/rules/lapses.h"
#include "games/kit/server/rules_game.h"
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
// a row, a formation, a tile, a piece, a disc, a pawn or a lost card. The others' lapses pass (carrom, a Ludu roll,
// an Arrowfell shot, a Monopoly turn, a billiard shot), run a clock (photo pairs), keep one who answers nothing (the
// quiz), draw by their rules or end the game by its own result.
const std::set<std::string> PutsOut = {"dot", "monopoly", "arrowfell"};
const std::set<std::string> Chooses = {"hokm", "hearts",    "pasur4barg", "shelem",   "hokm2n", "backgammon",
                                       "fekr", "airsoccer", "domino",     "checkers", "coup",   "atallo"};
// Games whose clock ends a question or a round for everybody at once, which the table then shows, rather than
// playing or passing for one player.
const std::set<std::string> RoundsTimeOut = {"quiz", "rorezared"};
// Games where nothing plays or passes for a person whose time runs out: their phases go on without him (Mafia, the
// hidden-role games, the shooter's rooms), his clock loses him the game (chess), runs on (photo pairs) or calls the
// numbers whether he marks them or not (Dedevov).
const std::set<std::string> NeverLapse = {"mafia", "shadowcouncil", "ironwarden", "vurovur",
                                          "zorv",  "chess",         "photo",      "debarna"};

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
    // The lapses that the game counted, read while it runs: it is gone once it ends.
    int lapses = 0;
    const auto countLapses = [&] {
        const ActiveRoomSession* room = bed.FindRoom();
        if (const auto* game = room ? dynamic_cast<const LapseCount*>(room->GameServer()) : nullptr)
            lapses = std::max(lapses, game->Lapses());
    };
    bed.Hub.OnSend = [&](const std::string& userId, const AnyRecord& record) {
        if (const auto* notice = record.As<Net_ServerMessage>()) {
            const ActiveRoomSession* room = bed.FindRoom();
            toldTo[userId].push_back({notice->msg.Str(), room && room->IsInGame()});
            countLapses();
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
        countLapses();
    }

    const std::vector<Told>& told = toldTo[idler];
    // Each lapse that played or passed for a person told him once, whether the kit's turn clock or the rules' own
    // step timed him out; he alone lapsed.
    if (!NeverLapse.contains(key) && !RoundsTimeOut.contains(key)) {
        EXPECT_GT(lapses, 0) << "his time ran out, and no lapse of his was told";
        std::size_t notices = 0;
        for (const auto& [person, each] : toldTo) notices += each.size();
        EXPECT_EQ(notices, std::size_t(lapses)) << "one notice a lapse";
    }
    const auto removals =
        std::ranges::count_if(told, [](const Told& each) { return each.Text == RemovedForLapsesText; });
    if (PutsOut.contains(key)) {
        EXPECT_EQ(removals, 1) << "he is told once that he is out";
        EXPECT_GT(told.size(), 1u) << "the lapses before the last told him what they did";
        if (!told.empty()) EXPECT_EQ(told.back().Text, RemovedForLapsesText) << "the removal is the last he is told";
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
