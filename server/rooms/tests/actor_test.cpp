/*
 * Drives a room's actions and phases on a virtual clock and checks their order, their timing and
 * what is left when one of them throws. The phases are coroutines that write each step into
 * Events, so a test can compare the whole sequence, including the moment a phase's frame is
 * destroyed. StartCounted posts a phase through the room, and Loop.Advance then moves the time its
 * Countdown waits for. The later tests read the crash reports back as JSON and check what they
 * keep, what they mask and how many files stay in the folder.
 */
#include "platform/json/json_value.h"
#include "platform/log/log_helper.h"
#include "server/rooms/crash_report.h"
#include "server/rooms/tests/room_test.h"

namespace pelmix {
namespace {

// The phases are member coroutines, which hold a pointer to the fixture and not a copy of it, so
// they may run only while the fixture lives.
class ActorTest : public RoomTest {
protected:
    // The name is taken by value so that it is stored in the coroutine's frame and outlives the
    // call that started the phase.
    Task<> CountedPhase(std::string name, float seconds) {
        // A shared_ptr calls its deleter even for a null pointer, so "gone" is noted whenever the
        // frame is destroyed, after a normal end as well as after a cancellation. A unique_ptr
        // would skip a null pointer and note nothing.
        const std::shared_ptr<void> onUnwind(nullptr, [&](void*) { Events.push_back(name + " gone"); });
        Events.push_back(name + " begins");
        co_await Room().Countdown(seconds);
        // Reached only when the countdown returns normally. A cancelled phase goes from "begins"
        // straight to "gone".
        Events.push_back(name + " ends");
    }
    Task<> FailingPhase() {
        co_await Room().Countdown(1);
        throw Error("the phase broke");
    }
    // Ends the game from inside the game's own phase. The live count is read after that call to
    // show that the game still exists while its phase runs, and "went on" would appear only if the
    // second countdown returned.
    Task<> EndingPhase() {
        co_await Room().Countdown(1);
        Room().EndGameWhithCancel();
        Events.push_back(fmt::format("{} game alive", LiveGames));
        co_await Room().Countdown(1);
        Events.push_back("went on");
    }
    void StartCounted(const char* name, float seconds) {
        InRoom([=, this] { Room().StartPhase([=, this] { return CountedPhase(name, seconds); }); });
    }
    // The size check does not stop the test, but at(0) and value() throw when there is no report
    // or it cannot be read, so a missing file fails the test instead of being read out of range.
    JsonValue OnlyReport() const {
        EXPECT_THAT(CrashReports(), SizeIs(1));
        return JsonValue::Parse(ReadFile(CrashReports().at(0)).value());
    }
};

TEST_F(ActorTest, ANewPhaseBeginsAfterTheOldOneHasUnwound) {
    Playing("watched");
    StartCounted("first", 10);
    // The clock has not moved, so the first phase is still in its 10 seconds and is cancelled: its
    // "ends" is missing, and "first gone" must come before "second begins". A countdown of 0 ends
    // without any Advance.
    StartCounted("second", 0);
    EXPECT_THAT(Events, ElementsAre("first begins", "first gone", "second begins", "second ends", "second gone"));
}

// The clock is the room's own: a virtual one moves only when told, here in the middle of a move.
TEST_F(ActorTest, ASlowActionIsLoggedWithItsGameAndItsLabel) {
    Playing("foursome");
    // Half the limit must stay out of the log and twice the limit must appear. The logged 100 ms
    // is SlowAction * 2, so the test also pins the limit at 50 ms.
    Room().Run([this] { Loop.Advance(RoomActor::SlowAction / 2); }, "quick thought");
    Room().Run([this] { Loop.Advance(RoomActor::SlowAction * 2); }, "long thought");
    Loop.RunUntilIdle();
    EXPECT_FALSE(Logged.Contains("quick thought"));
    EXPECT_TRUE(Logged.Contains("[Room room] A foursome long thought took 100 ms"));
}

TEST_F(ActorTest, APausedCountdownStandsStillAndASkippedOneEndsAtOnce) {
    Playing("watched");
    StartCounted("day", 10);
    Loop.Advance(4s);
    InRoom([this] { Room().PauseGame(); });
    Loop.Advance(1h);
    // 10 s less the 4 s already run leaves 6, and the hour spent paused takes nothing off.
    EXPECT_FLOAT_EQ(Room().WaitTimer(), 6);
    InRoom([this] { Room().ResumeGame(); });
    // One millisecond short of the remaining 6 s the phase must still be waiting, and the next
    // millisecond ends it. This shows that the rest is kept exactly over the pause.
    Loop.Advance(5999ms);
    EXPECT_THAT(Events, ElementsAre("day begins"));
    Loop.Advance(1ms);
    EXPECT_THAT(Events, ElementsAre("day begins", "day ends", "day gone"));

    StartCounted("night", 10);
    // No Advance follows, so "night ends" can come only from the skip.
    InRoom([this] { Room().SkipTimer(); });
    EXPECT_THAT(Events, testing::Contains("night ends"));
    EXPECT_EQ(Room().WaitTimer(), 0);
}

TEST_F(ActorTest, TheEndOfAGameCancelsItsPhaseAndFreesItOnlyAfterwards) {
    Playing("watched");
    InRoom([this] { Room().StartPhase([this] { return EndingPhase(); }); });
    Loop.Advance(5s);
    // "disposed" comes before "1 game alive": the game is told to stop at once, but its object is
    // freed only after the phase that ended it has unwound, which the count of 0 below confirms.
    EXPECT_THAT(Events, ElementsAre("disposed", "1 game alive"));
    EXPECT_EQ(LiveGames, 0);

    Events.clear();
    // Both members must be ready again for a second game. This time the end comes from an action
    // outside the phase, and "turn ends" must be missing although 5 s pass.
    for (const char* player : {"mod", "a"}) Act(player, SetReady);
    StartCounted("turn", 2);
    InRoom([this] { Room().EndGame({"a"}, {}, {}); });
    Loop.Advance(5s);
    EXPECT_THAT(Events, ElementsAre("turn begins", "disposed", "turn gone"));
}

TEST_F(ActorTest, AFailingActionOrPhaseRemovesItsRoomAloneAndTellsTheMembers) {
    OtherRoom("bystander");
    const std::function<void()> failures[] = {
        [] { throw Error("the action broke"); },
        [this] { Room().StartPhase([this] { return FailingPhase(); }); },
    };
    // The reports of both rounds pile up in one folder, so the expected number lives outside the
    // loop body: the post-increment compares with 1 in the first round and 2 in the second.
    for (size_t reports = 1; const auto& fail : failures) {
        Playing("watched");
        // A weak pointer shows that the room object itself is gone, not merely that it can no
        // longer be found by its id.
        const std::weak_ptr<ActiveRoomSession> room = Room().weak_from_this();
        // Cancelled is not a failure: the room must survive it for the next action, and it must
        // add no report to the count below.
        InRoom([] { throw Cancelled(); });
        InRoom(fail);
        // FailingPhase throws after 1 s, so the clock has to pass that point.
        Loop.Advance(2s);

        EXPECT_TRUE(room.expired());
        EXPECT_THAT(CrashReports(), SizeIs(reports++));
        EXPECT_EQ(Shown("a").roomStatus, RoomStatus::BackToRoom);
        EXPECT_EQ(Hub.PresenceOf("a"), PelmixPlayerStatus::Online);
    }
    EXPECT_EQ(Logged.Count("[Actor] cmd error"), 2);
    // The other room must still take a new member, who has just been sent out of the broken one.
    Join("a", "other");
    EXPECT_THAT(Members("other"), ElementsAre("bystander", "a"));
}

TEST_F(ActorTest, AMafiaRoomGoesOnAfterAFailure) {
    Playing("moderated");
    // The same failing phase removes a "watched" room in the test above. Here the report is
    // written too, but the room stays and the next move still reaches the game.
    InRoom([this] { Room().StartPhase([this] { return FailingPhase(); }); });
    Loop.Advance(2s);
    EXPECT_EQ(OnlyReport()["Error"]["Message"].AsString(), "the phase broke");
    Send("a", ProbeMove{RoomId, "a"});
    EXPECT_THAT(Events, ElementsAre("a moves for a"));
}

TEST_F(ActorTest, TheReportNamesNobody) {
    Hub.Connect({.Name = "Shahrzad", .UserId = "50001"});
    Playing("watched", {"50001", "robot7"});
    for (const char* watcher : {"50002", "50003"}) Watch(watcher);
    Act("50001", SilentUser, "50002");
    Act("50001", KickSpectator, "50003");
    // Neither naming himself nor naming the owner lets an ordinary player remove the room. It
    // takes the owner as sender, and only that removal writes a report.
    Send("50001", Net_ForceRemoveSession{RoomId, "50001"});
    Send("50001", Net_ForceRemoveSession{RoomId, Owner});
    EXPECT_THAT(CrashReports(), IsEmpty());
    Send(Owner, Net_ForceRemoveSession{RoomId, Owner});

    const JsonValue report = OnlyReport();
    EXPECT_EQ(CrashReports()[0].filename(), "2025-01-01_120000_000_watched_Room-room_ForceRemoveSession.json");
    // The pattern covers the three people's ids, the player's name and "inside", the label of the
    // game's current data, which is left to the verbose report. Robot ids are kept readable, as
    // the user at index 1 shows.
    EXPECT_THAT(report.ToString(), testing::Not(testing::ContainsRegex("5000[123]|Shahrzad|inside")));
    EXPECT_EQ(report["Lists"]["BanedList"].At(0).AsString(), MaskId("50003"));
    EXPECT_EQ(report["Users"].At(0)["Name"].AsString(), "S****");
    EXPECT_EQ(report["Users"].At(1)["Id"].AsString(), "robot7");
    EXPECT_EQ(report["Session"]["GameServerType"].AsString(), "ProbeGame");
    EXPECT_EQ(report["Session"]["IpAddress"].AsString(), "127.0.0.*");
    // A forced removal has no exception behind it, yet the report keeps its Error section with
    // "null" as the type.
    EXPECT_EQ(report["Error"]["Type"].AsString(), "null");
    EXPECT_EQ(FindRoom(), nullptr);
    EXPECT_EQ(Hub.PresenceOf("50002"), PelmixPlayerStatus::Online);
}

TEST_F(ActorTest, AVerboseReportHoldsTheGameAndALongQueueRaisesTheAlarm) {
    Playing("watched");
    // The actions are empty and the loop does not turn between them, so they pile up. For the 250
    // posted here the report is expected to show 200 remaining and a warning other than OK.
    for (int waiting = 0; waiting < 250; ++waiting) Room().Run([] {});
    // The last argument asks for the verbose form, which adds the game's current data and the
    // state kept for each user, filed under the masked id.
    const JsonValue report = BuildCrashReport(Room(), nullptr, "", true);
    EXPECT_EQ(report["CurrentGameData"]["Label"].AsString(), "inside");
    EXPECT_EQ(report["GameStateCaches"][MaskId("a")]["Label"].AsString(), "start");
    EXPECT_EQ(report["Queue"]["Remaining"].AsInt(), 200);
    EXPECT_NE(report["Queue"]["Warning"].AsString(), "OK");
}

TEST_F(ActorTest, AReportStaysInItsFolderWhichKeepsTheNewest) {
    // Files 000 to 599 and the new report make 601. Keeping 500 drops the oldest 101, 000 to 100,
    // so 101 comes first and the new report last.
    for (int old = 0; old < 600; ++old) AppendToFile(BugFolder / fmt::format("2024-{:03}", old), "");
    // The id would lead out of the folder if it were used as a path. In the file name the slash,
    // the backslash and the line break each become an underscore, the dots stay, and the three
    // letters after the x's do not appear.
    const std::string roomId = "../..\\\n" + std::string(42, 'x') + "ییی";
    MakeRoom("mod", {.Roomid = roomId});
    Send(Owner, Net_ForceRemoveSession{roomId, Owner});

    const auto reports = CrashReports();
    ASSERT_THAT(reports, SizeIs(500));
    EXPECT_EQ(reports.front().filename(), "2024-101");
    EXPECT_THAT(reports.back().filename().string(),
                HasSubstr("_unknown_Room-.._..__" + std::string(42, 'x') + "_Force"));
}

TEST(CrashMasks, HideAllButAHint) {
    // An id that contains "robot" in any case is left readable. A name keeps its first letter,
    // counted as a letter and not as a byte, but a name of one letter shows nothing, since that
    // letter would be the whole name. An address that is not dotted numbers is hidden entirely.
    EXPECT_EQ(MaskId("12345"), "u#6870f0a1");
    EXPECT_EQ(MaskId("myRoBot"), "myRoBot");
    EXPECT_EQ(MaskName("علی"), "ع**");
    EXPECT_EQ(MaskName("ع"), "*");
    EXPECT_EQ(MaskIp("localhost"), "*");
}

}  // namespace
}  // namespace pelmix
