#include "games/shooter/server.h"

#include <gmock/gmock.h>

#include "games/shooter/descriptor.h"
#include "platform/log/log_capture.h"
#include "testing/games/room_bed.h"

namespace pelmix::shooterroom {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char Secret[] = "the room's ticket secret";
const char* const LeftEarly = "مسابقه خیلی زود با خروج تمام شد → کنسل بدونِ امتیاز.";

// The room lets any number from two start, so that the server's own count is what refuses three.
GameServerEntry AnyCountEntry() {
    GameServerEntry entry = ServerEntry(Secret);
    entry.Game.EvenTeamsUpTo = 0;
    entry.Game.StartButton = [](const ReadySeats& s) { return s.Ready() >= 2; };
    return entry;
}

class ZorvServerTest : public testing::Test, public RoomBed {
protected:
    ZorvServerTest() : RoomBed({AnyCountEntry()}) {}

    void Start(const UserIds& seats, ZorvRoomConfig config = {}) {
        StartGame({.roomType = GameKey, .ZorvConfig = config}, seats);
    }
    const ZorvGame& Game() { return *static_cast<ZorvServer&>(*Room().GameServer()).CurrentGame(); }
    std::vector<ZorvGame> Records(const std::string& userId) { return GameDataOf<ZorvGame>(userId); }

    Net_ZorvComplete Report(const std::string& reporter, std::vector<std::string> winners,
                            std::vector<std::string> losers) {
        Net_ZorvComplete report{.RoomID = RoomId,
                                .MatchID = Game().MatchID,
                                .ReporterUserId = reporter,
                                .Winners = std::move(winners),
                                .Losers = std::move(losers)};
        report.Signature = SignResult(Secret, report.MatchID, report.Winners, report.Losers);
        return report;
    }

    LogCapture Log;
};

TEST_F(ZorvServerTest, TheLowerHalfOfTheSeatsIsTeamOneAndEveryPlayerGetsTheRecord) {
    Start({"a", "b", "c", "d", "e", "f"}, {.sceneName = "Sangar", .gameMode = "TDM", .time = 300});
    const ZorvGame game = Game();
    std::vector<int> teams;
    for (const ZorvPlayerInfo& player : game.Players) teams.push_back(player.Team);
    EXPECT_THAT(teams, ElementsAre(1, 1, 1, 2, 2, 2));
    EXPECT_EQ(game.Players[3].UserID, "d");
    EXPECT_EQ(game.RoomID, RoomId);
    EXPECT_THAT(game.MatchID, testing::MatchesRegex("[0-9a-f]{32}"));
    ASSERT_TRUE(game.Config);
    EXPECT_EQ(game.Config->sceneName, "Sangar");
    for (const char* user : {"a", "f"}) ASSERT_THAT(Records(user), SizeIs(1)) << user;
    EXPECT_EQ(Records("f")[0].MatchID, game.MatchID);

    // A phone that missed it asks again and is answered alone.
    Send("b", Net_ZorvMove{{.UserID = "b", .RoomID = RoomId}});
    EXPECT_THAT(Records("b"), SizeIs(2));
    EXPECT_THAT(Records("a"), SizeIs(1));
}

TEST_F(ZorvServerTest, AnOddCountIsRefusedWithoutARecord) {
    Start({"a", "b", "c"});
    EXPECT_TRUE(Log.Contains("[ZorvServer Error] ZorvServer: invalid player count 3 (need even >= 2)"));
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(Records("a"), IsEmpty());
    EXPECT_THAT(Store.Credits, IsEmpty());
}

TEST_F(ZorvServerTest, TheSignedResultEndsTheMatchForTheWholeWinningTeam) {
    Start({"a", "b", "c", "d"});
    const Net_ZorvComplete late = Report("c", {"c", "d"}, {"a", "b"});
    Send("a", Report("a", {"c", "stranger"}, {"a"}));
    ASSERT_FALSE(Room().IsInGame());
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_THAT(Store.Credits[0].Winners, ElementsAre("c", "d"));
    EXPECT_THAT(Store.Credits[0].Losers, ElementsAre("a", "b"));
    EXPECT_EQ(Store.Credits[0].GameIndex, GameIndex);
    EXPECT_EQ(Log.Count("[ZorvServer] نتیجهی مسابقه از a پذیرفته شد."), 1);
    EXPECT_TRUE(Records("b").back().EndGame);

    // The other phones' reports come after the room has closed the match: told apart, and nobody is credited again.
    Send("c", late);
    Send("a", late);  // in another's name
    EXPECT_EQ(Log.Count("گزارشِ تکراریِ پایانِ مسابقه از"), 1);
    EXPECT_EQ(Log.Count("[ZorvServer] گزارشِ تکراریِ پایانِ مسابقه از c نادیده گرفته شد."), 1);
    EXPECT_THAT(Store.Credits, SizeIs(1));
    EXPECT_FALSE(Room().IsInGame());
}

TEST_F(ZorvServerTest, AReportThatIsNotTheDedicatedServersChangesNothing) {
    Start({"a", "b", "c", "d"});
    Net_ZorvComplete unsigned_ = Report("a", {"a"}, {"c"});
    unsigned_.Signature = "";
    Net_ZorvComplete otherResult = Report("a", {"c"}, {"a"});
    otherResult.Winners = {"a"};
    otherResult.Losers = {"c"};
    Net_ZorvComplete otherSecret = Report("a", {"a"}, {"c"});
    otherSecret.Signature = SignResult("a guess", Game().MatchID, {"a"}, {"c"});
    Net_ZorvComplete otherMatch = Report("a", {"a"}, {"c"});
    otherMatch.MatchID = std::string(32, 'f');
    otherMatch.Signature = SignResult(Secret, otherMatch.MatchID, {"a"}, {"c"});
    Net_ZorvComplete forAnother = Report("b", {"a"}, {"c"});  // sent by "a" in "b"'s name
    for (const Net_ZorvComplete& report : {unsigned_, otherResult, otherSecret, otherMatch}) Send("a", report);
    Send("a", forAnother);
    EXPECT_TRUE(Room().IsInGame());
    EXPECT_THAT(Store.Credits, IsEmpty());
    EXPECT_TRUE(Log.Contains("گزارش با MatchID نامنطبق از a دور ریخته شد."));
    EXPECT_FALSE(Log.Contains("پذیرفته شد"));
}

TEST_F(ZorvServerTest, WinnersOfBothTeamsCancelTheMatch) {
    Start({"a", "b", "c", "d"});
    Send("b", Report("b", {"a", "c"}, {"b", "d"}));
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(Store.Credits, IsEmpty());
}

TEST_F(ZorvServerTest, InAOneTeamModeOnlyTheMatchsPlayersWinOrLose) {
    Start({"a", "b", "c", "d"}, {.gameMode = "ffa"});
    Send("d", Report("d", {"stranger", "b"}, {"stranger", "a"}));
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_THAT(Store.Credits[0].Winners, ElementsAre("b"));
    EXPECT_THAT(Store.Credits[0].Losers, ElementsAre("a", "c", "d"));
}

TEST_F(ZorvServerTest, ASideThatLeavesEarlyCancelsAndLaterLoses) {
    const struct {
        Duration At;
        bool Credited;
    } cases[] = {{30s, false}, {100s, true}};
    for (const auto& [at, credited] : cases) {
        SCOPED_TRACE(at.count());
        RoomBed bed({AnyCountEntry()});
        LogCapture log;
        bed.StartGame({.roomType = GameKey}, {"a", "b", "c", "d"});
        bed.Act("a", RoomActionType::ExitGame);
        bed.Loop.Advance(at);
        bed.Act("c", RoomActionType::ExitGame);
        ASSERT_TRUE(bed.Room().IsInGame());
        bed.Act("d", RoomActionType::ExitGame);
        EXPECT_FALSE(bed.Room().IsInGame());
        if (!credited) {
            EXPECT_TRUE(log.Contains(LeftEarly));
            EXPECT_THAT(bed.Store.Credits, IsEmpty());
            continue;
        }
        EXPECT_TRUE(log.Contains("[ZorvServer] تیمِ 2 کاملاً خارج شد → تیمِ 1 برنده."));
        ASSERT_THAT(bed.Store.Credits, SizeIs(1));
        EXPECT_THAT(bed.Store.Credits[0].Winners, ElementsAre("a", "b"));  // who left is still of the side
        EXPECT_THAT(bed.Store.Credits[0].Losers, ElementsAre("c", "d"));
    }
}

// The room's own sweep removes it first; the match's watchdog would at its second empty check, two minutes on.
TEST_F(ZorvServerTest, AMatchWithNobodyConnectedEndsWithoutPointsByTheSecondCheck) {
    Start({"a", "b"});
    Disconnect("a");
    Disconnect("b");
    Loop.Advance(2min);
    const ActiveRoomSession* room = FindRoom();
    EXPECT_TRUE(!room || !room->IsInGame());
    EXPECT_THAT(Store.Credits, IsEmpty());
}

TEST_F(ZorvServerTest, AMatchLongPastItsTimeIsCancelled) {
    // Five minutes past its own five.
    Start({"a", "b"}, {.time = 300});
    Loop.Advance(10min - 1s);
    ASSERT_TRUE(Room().IsInGame());
    Loop.Advance(1s);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(Store.Credits, IsEmpty());
}

// First to 3 rounds of 2 minutes: five rounds decide it, and the match's server may draw two more. A match that plays
// them all, each to its clock's end with a planted bomb's 30 s count after it and the 6 s count to the next round,
// still runs in the room, past the five minutes that the room gives a match beyond its time; one that runs an hour past
// that is cancelled.
TEST_F(ZorvServerTest, ARoundModesTimeIsEachRounds) {
    const std::chrono::seconds allItsRounds = 7 * (120s + 30s + 6s);
    for (const char* mode : {"DM", "elim"}) {
        SCOPED_TRACE(mode);
        RoomBed bed({AnyCountEntry()});
        bed.StartGame({.roomType = GameKey, .ZorvConfig = ZorvRoomConfig{.gameMode = mode, .time = 120, .goal = 3}},
                      {"a", "b"});
        bed.Loop.Advance(allItsRounds + 5min);
        ASSERT_TRUE(bed.Room().IsInGame()) << "a match that played all its rounds";
        bed.Loop.Advance(1h);
        EXPECT_FALSE(bed.Room().IsInGame());
        EXPECT_THAT(bed.Store.Credits, IsEmpty());
    }
}

TEST_F(ZorvServerTest, ThreeOfFourVotesCancelButTheVotesOfThoseWhoLeftDoNot) {
    const auto vote = [&](RoomBed& bed, const char* user) { bed.Act(user, RoomActionType::RequestCancel); };
    Start({"a", "b", "c", "d"});
    vote(*this, "a");
    vote(*this, "b");
    ASSERT_TRUE(Room().IsInGame());
    vote(*this, "c");
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_TRUE(Log.Contains("اکثریت لغو را خواستند → کنسلِ مسابقه بدونِ امتیاز."));

    // A votes and leaves: of the three still in, B's vote alone is no majority.
    RoomBed bed({AnyCountEntry()});
    bed.StartGame({.roomType = GameKey}, {"a", "b", "c", "d"});
    vote(bed, "a");
    bed.Act("a", RoomActionType::ExitGame);
    vote(bed, "b");
    EXPECT_TRUE(bed.Room().IsInGame());
}

}  // namespace
}  // namespace pelmix::shooterroom
