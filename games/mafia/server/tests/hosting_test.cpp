// The Mafia server in a real room: the deal, refusals, spectators, exits and the vote to cancel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "games/mafia/model/game_record.h"
#include "games/mafia/model/records.h"
#include "games/mafia/server/mafia_server.h"
#include "protocol/notice_records.h"
#include "testing/games/room_bed.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::HasSubstr;
using testing::IsEmpty;

// With a moderator in the first of the two moderators' seats.
void StartMafia(RoomBed& bed, const std::vector<Rolls>& roles, std::size_t players) {
    UserIds seats{"god", ""};
    while (seats.size() < players + 2) seats.push_back("p" + std::to_string(seats.size() - 2));
    bed.StartGame({.MafiaSenario = {.Rolls = roles},
                   .roomName = "Mafia",
                   .roomType = MafiaTypeKey,
                   .PlayerGameCapacity = static_cast<int>(seats.size())},
                  seats);
}

MafiaGame StateOf(const RoomBed& bed) {
    return *bed.Room().GameServer()->GetCurrentGameData().As<MafiaGame>();
}

TEST(Hosting, DealsEachBuiltInScenarioAtRandomAndLeavesTheRoomsListAlone) {
    std::set<std::string> godfathers;
    uint64_t seed = 0;
    for (const BuiltInSenario& senario : GetBuiltInSenarios()) {
        RoomBed bed({ServerEntry()}, ++seed);
        StartMafia(bed, senario.RollList, senario.RollList.size());
        const MafiaGame game = StateOf(bed);
        godfathers.insert(game.GetUserIdByRollName(Godfather));

        std::vector<Rolls> expected = senario.RollList;
        expected.push_back(God);
        EXPECT_THAT(game.AllRollsInRoom, testing::UnorderedElementsAreArray(expected));
        EXPECT_EQ(bed.Room().room.MafiaSenario.Rolls, senario.RollList);
        const MafiaGameDataForClinet view = *bed.GameDataOf<Net_MafiaGame>("p3").at(0).MafiaGameData;
        EXPECT_EQ(view.MyRoll, game.GetRoll("p3")->Name);
        EXPECT_EQ(view.GameTime, Times::Welcome);
        EXPECT_TRUE(std::ranges::is_sorted(view.AllRollsInRoom));
    }
    EXPECT_GT(godfathers.size(), 3u);
}

TEST(Hosting, RefusesAScenarioThatCannotBePlayed) {
    const std::vector<std::pair<std::vector<Rolls>, std::string>> refusals{
        {{Bomber, Mayor, Mayor, Bomber}, "Mayor شهردار (تعداد: 2)\nBomber بمبگذار (تعداد: 2)"},
        {{Godfather, Doctor, Sniper}, "تعداد بازیکنان فعال (4) با تعداد نقشها (3) برابر نیست."},
    };
    for (const auto& [roles, text] : refusals) {
        RoomBed bed({ServerEntry()});
        StartMafia(bed, roles, 4);
        EXPECT_FALSE(bed.Room().IsInGame());
        EXPECT_THAT(bed.Hub.SentOf<Net_ServerMessage>("p2").back().msg.Str(), HasSubstr(text));
    }
}

TEST(Hosting, ASpectatorGetsTheLatestViewAndCannotAct) {
    RoomBed bed({ServerEntry()});
    StartMafia(bed, GetSenarioRolls(Senario::Rifleman), 10);
    bed.Watch("watcher");
    EXPECT_TRUE(bed.GameDataOf<Net_MafiaGame>("watcher").at(0).MafiaGameData->IsSpectator);

    const auto likesAfter = [&](const char* sender) {
        bed.Send(sender,
                 Net_MafiaMove{RoomBed::RoomId, MiniMafiaAction(AdditionalAction::Like, RoomBed::RoomId, sender)});
        return bed.GameDataOf<Net_MafiaGame>("watcher").size() - 1;
    };
    EXPECT_EQ(likesAfter("watcher"), 0u);
    EXPECT_EQ(likesAfter("p1"), 1u);
}

// The last state of this viewer's.
MafiaGameDataForClinet LastView(const RoomBed& bed, const std::string& viewer) {
    std::vector<Net_MafiaGame> sent = bed.GameDataOf<Net_MafiaGame>(viewer);
    std::erase_if(sent, [](const Net_MafiaGame& record) { return !record.MafiaGameData; });
    return sent.empty() ? MafiaGameDataForClinet() : *sent.back().MafiaGameData;
}

TEST(Hosting, OneWhoComesInBeforeTheNextViewGetsTheLastWithTheTimeThatIsLeft) {
    constexpr int Passed = 7;
    RoomBed bed({ServerEntry()});
    StartMafia(bed, {Godfather, Doctor, Sniper, Mayor, Detective}, 5);
    bed.Disconnect("p1");
    ASSERT_TRUE(bed.Loop.AdvanceUntil([&] { return LastView(bed, "p0").GameTime == Times::Day; }, 1min));
    const MafiaGameDataForClinet missed =
        *bed.Room().GetUserById("p1")->LastGameStateCache.As<Net_MafiaGame>()->MafiaGameData;
    bed.Loop.Advance(std::chrono::seconds(Passed));
    bed.Login("p1");
    bed.Watch("watcher");

    const auto seatOf = [](const MafiaGameDataForClinet& view, const std::string& userId) {
        return *std::ranges::find(view.MiniMafiaGameList, userId, &MiniMafiaGame::UserId);
    };
    EXPECT_TRUE(seatOf(missed, "p1").Disconnect);
    // He knows that he is back; the others learn it from the next view.
    for (const auto& [viewer, seesHimAway] : {std::pair{"p1", false}, std::pair{"watcher", true}}) {
        SCOPED_TRACE(viewer);
        const MafiaGameDataForClinet view = LastView(bed, viewer);
        EXPECT_EQ(view.GameTime, Times::Day);
        EXPECT_EQ(view.Nobat, missed.Nobat);
        EXPECT_EQ(view.TimerFilling, missed.TimerFilling - Passed);
        EXPECT_EQ(seatOf(view, "p1").Disconnect, seesHimAway);
    }
    EXPECT_EQ(LastView(bed, "p1").MyRoll, missed.MyRoll);
}

TEST(Hosting, AnExitCountsOnceAndAMajorityCancelsTheGame) {
    RoomBed bed({ServerEntry()});
    StartMafia(bed, {Godfather, Doctor, Sniper, Mayor, Detective}, 5);
    bed.Act("p4", RoomActionType::ExitGame);
    EXPECT_FALSE(StateOf(bed).GetRoll("p4")->IsAlive());
    EXPECT_EQ(bed.Store.Exits, UserIds{"p4"});

    for (const char* voter : {"p0", "p1", "p2"}) {
        EXPECT_TRUE(bed.Room().IsInGame());
        bed.Act(voter, RoomActionType::RequestCancel);
    }
    EXPECT_FALSE(bed.Room().IsInGame());
    bed.Loop.Advance(1min);
    EXPECT_THAT(bed.CrashReports(), IsEmpty());
}

}  // namespace
}  // namespace pelmix::mafia
