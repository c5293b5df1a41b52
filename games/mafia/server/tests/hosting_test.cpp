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
    // The empty string is the second moderator's seat, left free. Subtracting both seats makes the
    // first player p0, so four players fill the list up to p3 and give a capacity of six.
    UserIds seats{"god", ""};
    while (seats.size() < players + 2) seats.push_back("p" + std::to_string(seats.size() - 2));
    bed.StartGame({.MafiaSenario = {.Rolls = roles},
                   .roomName = "Mafia",
                   .roomType = MafiaTypeKey,
                   .PlayerGameCapacity = static_cast<int>(seats.size())},
                  seats);
}

// Returns a copy, so a test has to call it again to see what has changed since.
MafiaGame StateOf(const RoomBed& bed) {
    return *bed.Room().GameServer()->GetCurrentGameData().As<MafiaGame>();
}

TEST(Hosting, DealsEachBuiltInScenarioAtRandomAndLeavesTheRoomsListAlone) {
    std::set<std::string> godfathers;
    uint64_t seed = 0;
    for (const BuiltInSenario& senario : GetBuiltInSenarios()) {
        // Each scenario gets a seed of its own. If the deal ignored chance, the Godfather would
        // tend to sit in the same few places, and the set would hardly grow beyond three.
        RoomBed bed({ServerEntry()}, ++seed);
        StartMafia(bed, senario.RollList, senario.RollList.size());
        const MafiaGame game = StateOf(bed);
        godfathers.insert(game.GetUserIdByRollName(Godfather));

        std::vector<Rolls> expected = senario.RollList;
        // The moderator's role is dealt on top of the scenario, and the room's own list must not
        // pick it up, or the next game from that room would start with one role too many.
        expected.push_back(God);
        EXPECT_THAT(game.AllRollsInRoom, testing::UnorderedElementsAreArray(expected));
        EXPECT_EQ(bed.Room().room.MafiaSenario.Rolls, senario.RollList);
        const MafiaGameDataForClinet view = *bed.GameDataOf<Net_MafiaGame>("p3").at(0).MafiaGameData;
        EXPECT_EQ(view.MyRoll, game.GetRoll("p3")->Name);
        EXPECT_EQ(view.GameTime, Times::Welcome);
        // A sorted list shows which roles are in play without telling by its order who holds them.
        EXPECT_TRUE(std::ranges::is_sorted(view.AllRollsInRoom));
    }
    EXPECT_GT(godfathers.size(), 3u);
}

TEST(Hosting, RefusesAScenarioThatCannotBePlayed) {
    // The first list has four roles for four players, so the number is right and only the doubled
    // roles are refused, all of them in one notice. The second has three roles for four players.
    const std::vector<std::pair<std::vector<Rolls>, std::string>> refusals{
        {{Bomber, Mayor, Mayor, Bomber}, "Mayor شهردار (تعداد: 2)\nBomber بمبگذار (تعداد: 2)"},
        {{Godfather, Doctor, Sniper}, "تعداد بازیکنان فعال (4) با تعداد نقشها (3) برابر نیست."},
    };
    for (const auto& [roles, text] : refusals) {
        RoomBed bed({ServerEntry()});
        StartMafia(bed, roles, 4);
        EXPECT_FALSE(bed.Room().IsInGame());
        // The notice is looked for at an ordinary player's, so the reason for the refusal reaches
        // more than the moderator.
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
        // The view received on coming in is taken off, which leaves what the sender's like has
        // added: nothing for the spectator's own, one record for that of a player.
        return bed.GameDataOf<Net_MafiaGame>("watcher").size() - 1;
    };
    EXPECT_EQ(likesAfter("watcher"), 0u);
    EXPECT_EQ(likesAfter("p1"), 1u);
}

// The last state of this viewer's.
MafiaGameDataForClinet LastView(const RoomBed& bed, const std::string& viewer) {
    std::vector<Net_MafiaGame> sent = bed.GameDataOf<Net_MafiaGame>(viewer);
    // Records that carry a single event and no state are dropped first. Before the first state
    // there is nothing left, and an empty view is returned, so a wait can ask from the start.
    std::erase_if(sent, [](const Net_MafiaGame& record) { return !record.MafiaGameData; });
    return sent.empty() ? MafiaGameDataForClinet() : *sent.back().MafiaGameData;
}

TEST(Hosting, OneWhoComesInBeforeTheNextViewGetsTheLastWithTheTimeThatIsLeft) {
    constexpr int Passed = 7;
    RoomBed bed({ServerEntry()});
    StartMafia(bed, {Godfather, Doctor, Sniper, Mayor, Detective}, 5);
    bed.Disconnect("p1");
    ASSERT_TRUE(bed.Loop.AdvanceUntil([&] { return LastView(bed, "p0").GameTime == Times::Day; }, 1min));
    // The view that was kept for p1 while he was away, copied before he logs in, so that what he
    // is sent can be measured against it.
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
        // Seven seconds of the turn have passed, so a timer that stood at 30 must arrive as 23;
        // the kept view sent unchanged would show too much time.
        EXPECT_EQ(view.TimerFilling, missed.TimerFilling - Passed);
        EXPECT_EQ(seatOf(view, "p1").Disconnect, seesHimAway);
    }
    EXPECT_EQ(LastView(bed, "p1").MyRoll, missed.MyRoll);
}

// The single events that this viewer was sent after his last state.
std::vector<MiniMafiaAction> NewsSinceState(const RoomBed& bed, const std::string& viewer) {
    std::vector<MiniMafiaAction> news;
    for (const Net_MafiaGame& record : bed.GameDataOf<Net_MafiaGame>(viewer)) {
        // Clearing comes before adding, so an event that travels in the same record as a state
        // still counts as news.
        if (record.MafiaGameData) news.clear();
        if (record.MiniMafiaAction) news.push_back(*record.MiniMafiaAction);
    }
    return news;
}

// The user must have a seat in the view, because the result of the search is used without a check.
MiniMafiaGame SeatIn(const MafiaGameDataForClinet& view, const std::string& userId) {
    return *std::ranges::find(view.MiniMafiaGameList, userId, &MiniMafiaGame::UserId);
}

// The views show a moderator's kill only from the next step on, and a pause never: one who comes in meanwhile is
// told them on their own, as the others were, and nobody else hears of it again.
TEST(Hosting, OneWhoComesInIsToldWhatTheLastViewsCannotShowYet) {
    using enum AdditionalAction;
    RoomBed bed({ServerEntry()});
    StartMafia(bed, {Godfather, Doctor, Sniper, Mayor, Detective}, 5);
    const auto byModerator = [&](AdditionalAction code, UserIds target = {}) {
        MiniMafiaAction action(code, RoomBed::RoomId, "god");
        action.Target = std::move(target);
        // The role is sent along on purpose: the newcomers must get the kill without it.
        action.SenderRoll = Rolls::God;
        bed.Send("god", Net_MafiaMove{RoomBed::RoomId, std::move(action)});
    };
    const auto codesOf = [](const std::vector<MiniMafiaAction>& news) {
        std::vector<AdditionalAction> codes;
        for (const MiniMafiaAction& action : news) codes.push_back(action.AdditionalAction);
        return codes;
    };
    // The check for an empty list has to come first, since back() on an empty vector is undefined.
    const auto stopped = [&] {
        return !codesOf(NewsSinceState(bed, "p0")).empty() &&
               codesOf(NewsSinceState(bed, "p0")).back() == NewStopGame_GodAbility;
    };

    bed.Disconnect("p1");
    ASSERT_TRUE(bed.Loop.AdvanceUntil([&] { return LastView(bed, "p0").GameTime == Times::Day; }, 1min));
    byModerator(KillPlayer_GodAbility, {"p2"});
    byModerator(StopGame_GodAbility);
    // The request does not stop the game on the spot. The pause is announced at a later step, and
    // the newcomers must come in after that.
    ASSERT_TRUE(bed.Loop.AdvanceUntil(stopped, 5min));
    const std::size_t othersHad = bed.GameDataOf<Net_MafiaGame>("p0").size();
    bed.Login("p1");
    bed.Watch("watcher");
    for (const char* newcomer : {"p1", "watcher"}) {
        SCOPED_TRACE(newcomer);
        EXPECT_FALSE(SeatIn(LastView(bed, newcomer), "p2").IsKilled);
        const std::vector<MiniMafiaAction> news = NewsSinceState(bed, newcomer);
        // The pause is told first and the kill second, although the kill was ordered earlier.
        EXPECT_THAT(codesOf(news), testing::ElementsAre(NewStopGame_GodAbility, KillPlayer_GodAbility));
        EXPECT_EQ(news.at(0).UserId, "god");
        EXPECT_EQ(news.at(1).Target, UserIds{"p2"});
        EXPECT_EQ(news.at(1).SenderRoll, Rolls::None);
    }
    // Both newcomers were served on their own: the player who stayed has received no further
    // record.
    EXPECT_EQ(bed.GameDataOf<Net_MafiaGame>("p0").size(), othersHad);

    // Once the game goes on, the next views show the kill, and one who comes back only learns that the pause is over.
    bed.Disconnect("p3");
    byModerator(ContinueGame_GodAbility);
    // Waits until a view shows the kill. After that the state itself tells it, so p3 must not get
    // it again as an event.
    ASSERT_TRUE(bed.Loop.AdvanceUntil([&] { return SeatIn(LastView(bed, "p0"), "p2").IsKilled; }, 5min));
    bed.Login("p3");
    EXPECT_TRUE(SeatIn(LastView(bed, "p3"), "p2").IsKilled);
    EXPECT_THAT(codesOf(NewsSinceState(bed, "p3")), testing::ElementsAre(ContinueGame_GodAbility));
}

TEST(Hosting, AnExitCountsOnceAndAMajorityCancelsTheGame) {
    RoomBed bed({ServerEntry()});
    StartMafia(bed, {Godfather, Doctor, Sniper, Mayor, Detective}, 5);
    bed.Act("p4", RoomActionType::ExitGame);
    EXPECT_FALSE(StateOf(bed).GetRoll("p4")->IsAlive());
    // The exit kills the player in the game and is stored once.
    EXPECT_EQ(bed.Store.Exits, UserIds{"p4"});

    for (const char* voter : {"p0", "p1", "p2"}) {
        // Checked before each vote, so one and then two requests leave the game running. After the
        // exit of p4 four players remain, and the third request makes the majority.
        EXPECT_TRUE(bed.Room().IsInGame());
        bed.Act(voter, RoomActionType::RequestCancel);
    }
    EXPECT_FALSE(bed.Room().IsInGame());
    // Gives timers left over from the cancelled game the time to fire; one that still reached for
    // the game would show up among the crash reports.
    bed.Loop.Advance(1min);
    EXPECT_THAT(bed.CrashReports(), IsEmpty());
}

}  // namespace
}  // namespace pelmix::mafia
