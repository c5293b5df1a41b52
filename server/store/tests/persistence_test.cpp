/*
 * Checks the store's persistence against a real PostgreSQL server: what a start loads, what a
 * flush writes, and what survives an outage, a refused row or a failed read. Tests seed rows
 * before Start, change accounts, clans and games through Db, then compare the tables with the
 * store's memory. A second Start stops the running store and loads again, so what is checked after
 * it has come through the database. Timers run on the virtual loop, while Eventually waits in real
 * time for background writes.
 */
#include <thread>

#include "server/store/calendar.h"
#include "server/store/tests/store_fixture.h"

namespace pelmix {
namespace {

using std::chrono::days;
using Persistence = StoreTest;

constexpr char StoredNames[] = "SELECT Data->>'Name' FROM Userinformation ORDER BY 1";

TEST_F(Persistence, AMissingDatabaseIsMadeAndARestartKeepsEverything) {
    Settings.pgConnectionString = Cluster.UnusedDatabase();
    Start();
    EXPECT_THAT(Sql("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), ElementsAre("9"));
    EXPECT_TRUE(Eventually("SELECT Id || (Data->>'Name') FROM GroupChatData", "11111111دوستان ابدی"));

    const std::string a = Register("a");
    const std::string b = Register("b");
    Db->ProfileUpdater({.Type = "profile", .UserID = a, .Name = "سارا"});
    // The call toggles: "foursome" is among the stored favourites, so naming it takes it out, and
    // the other four must come back after the restart.
    Db->AddToFavorites(a, "foursome");
    Befriend(a, b);
    const std::string clan = FoundClan(a, "شیرها");
    ClanDo(a, ClanAction::ChangeInfo, clan, "", "درباره");
    Db->SathUpdaterGroup({a}, {b}, 2, 10);
    Db->SaveGame("room", "moderated", Loop.UtcNow(), {{a, "x"}}, {{b, "y"}}, clan);
    Db->AddToAdminList(b);
    Start();

    EXPECT_EQ(UserOfDevice("device-a"), a);
    EXPECT_EQ(Account(a).Name, "سارا");
    EXPECT_THAT(Account(a).FavoritesGame.ToVector(), ElementsAre("nightly", "plain", "moderated", "quickstart"));
    EXPECT_THAT(Account(a).Sath, ElementsAre(0, 0, 30));
    EXPECT_THAT(Account(b).FriendList.ToVector(), ElementsAre(a));
    EXPECT_EQ(Db->GetMyClan(a)->Info, "درباره");
    EXPECT_THAT(Db->GetGroupInRam("11111111")->Users, ElementsAre(a, b));
    EXPECT_TRUE(Db->IsAdmin(b));
    // The key joins the room and the end time in ticks; the virtual clock has not moved since
    // SaveGame, so reading it again gives the same number.
    EXPECT_THAT(Sql("SELECT Id FROM SavedGameData"), ElementsAre("room_" + std::to_string(Loop.UtcNow().Ticks())));
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0) << Logs.All();
}

TEST_F(Persistence, OnlyThePeriodicFlushWritesARename) {
    SeedUsers({"a", "b"});
    Start();
    Db->ProfileUpdater({.Type = "profile", .UserID = "a", .Name = "renamed"});
    Loop.Advance(3599s);
    EXPECT_THAT(Sql(StoredNames), ElementsAre("a", "b"));
    Loop.Advance(1s);
    EXPECT_THAT(Sql(StoredNames), ElementsAre("b", "renamed"));
    Loop.Advance(3600s);
    // The second period finds nothing dirty and logs no flush. The one line counts 1, as a was
    // changed and b was not.
    EXPECT_EQ(Logs.Count("[Save] Users flushed"), 1);
    EXPECT_TRUE(Logs.Contains("[Save] Users flushed: 1"));
}

TEST_F(Persistence, EveryChangeDuringAnOutageIsStoredOnceItIsOver) {
    SeedUsers({"a", "b"});
    Start();
    const std::string doomed = FoundClan("b", "doomed");
    ASSERT_TRUE(Db->SaveAllDirtyToDB());

    Cluster.Stop();
    const std::string fresh = Register("fresh");
    Db->ProfileUpdater({.Type = "profile", .UserID = fresh, .Name = "fresh"});
    Db->ProfileUpdater({.Type = "profile", .UserID = "a", .Name = "renamed"});
    Db->AddToIpBanList("10.6.6.6");
    ClanDo("b", ClanAction::ClanRemove, doomed);
    ClanDo("b", ClanAction::ClanRemove, FoundClan("b", "short-lived"));
    Db->SaveGame("room", "moderated", Loop.UtcNow(), {}, {}, "");
    // Brings the hourly flush into the outage, so it fails and has to be tried again; the login
    // after it is served from memory.
    Loop.Advance(3600s);
    EXPECT_TRUE(Server.Last<Net_DataConnection>(Login(fresh)));

    Cluster.Start();
    EXPECT_TRUE(Eventually("SELECT Id FROM BannedIpList", "10.6.6.6")) << "queued writes need no flush";
    // Changed accounts, unlike the queued writes, wait for a retry on the virtual loop, which
    // needs the delay of one second to pass.
    Loop.Advance(Settings.OutageRetryDelay);
    EXPECT_THAT(Sql(StoredNames), ElementsAre("b", "fresh", "renamed"));
    EXPECT_THAT(Sql("SELECT Id FROM ClanData"), IsEmpty());
    EXPECT_THAT(Sql("SELECT count(*) FROM SavedGameData"), ElementsAre("1"));
}

TEST_F(Persistence, AFlushThatMeetsTheOutageKeepsItsRowsAndAStopSaysSo) {
    SeedUser("a");
    Start();
    ASSERT_TRUE(Db->SaveAllDirtyToDB());
    Db->ProfileUpdater({.Type = "profile", .UserID = "a", .Name = "renamed"});
    Cluster.Stop();
    EXPECT_FALSE(Db->Stop());
    EXPECT_TRUE(Account("a").IsDirty);
}

TEST_F(Persistence, ARefusedRowHoldsBackNoOtherAndIsTriedAgain) {
    SeedUsers({"a", "b", "c"});
    Start();
    // ADD CONSTRAINT also checks the rows already there; the seeded name 'b' passes, and the
    // coming 'new b' is refused.
    Sql("ALTER TABLE Userinformation ADD CONSTRAINT picky CHECK (Data->>'Name' <> 'new b')");
    Sql("ALTER TABLE SavedGameData ADD CONSTRAINT picky CHECK (Data->>'RoomID' <> 'b')");
    for (const std::string id : {"a", "b", "c"}) {
        Db->ProfileUpdater({.Type = "profile", .UserID = id, .Name = "new " + id});
        Db->SaveGame(id, "moderated", Loop.UtcNow(), {}, {}, "");
    }
    EXPECT_FALSE(Db->SaveAllDirtyToDB());
    EXPECT_THAT(Sql(StoredNames), ElementsAre("b", "new a", "new c"));

    Sql("ALTER TABLE Userinformation DROP CONSTRAINT picky; ALTER TABLE SavedGameData DROP CONSTRAINT picky");
    EXPECT_TRUE(Db->SaveAllDirtyToDB());
    EXPECT_THAT(Sql(StoredNames), ElementsAre("new a", "new b", "new c"));
    EXPECT_THAT(Sql("SELECT Data->>'RoomID' FROM SavedGameData"), UnorderedElementsAre("a", "b", "c"));
}

// The constraint refuses the founding, then the removal succeeds. Were the refused write kept and
// repeated after that, the restart would load a clan that its owner had removed.
TEST_F(Persistence, ARefusedWriteIsNotRepeatedOverANewerOne) {
    SeedUser("a");
    Start();
    Sql("ALTER TABLE ClanData ADD CONSTRAINT picky CHECK (Data->>'Name' <> 'first')");
    const std::string clan = FoundClan("a", "first");
    ClanDo("a", ClanAction::ClanRemove, clan);
    EXPECT_TRUE(Db->SaveAllDirtyToDB());
    Sql("ALTER TABLE ClanData DROP CONSTRAINT picky");
    Start();
    EXPECT_FALSE(Db->GetClan(clan));
}

TEST_F(Persistence, NulCharactersAreStripped) {
    // The length is given because a plain literal would end at the NUL and leave just "x".
    // PostgreSQL text cannot hold that character.
    const std::string text("x\0y", 3);
    Start();
    Db->setuserInformation({.deviceid = "d", .DeviceModel = text, .MobileNumber = "1"}, std::make_shared<FakePeer>());
    const std::string id = UserOfDevice("d");
    Db->AddToFavorites(id, text);
    FoundClan(id, text);
    ASSERT_TRUE(Db->Stop());
    Start();
    EXPECT_EQ(Account(id).DeviceModel, "xy");
    EXPECT_TRUE(Account(id).FavoritesGame.Contains("xy"));
    EXPECT_EQ(Db->GetMyClan(id)->Name, "xy");
}

// Three threads found and remove clans and count exits on a while a fourth flushes without pause.
// A flush that cleared the dirty mark of a change it had not written would lose counts, and one
// that wrote a stale copy after a removal would bring a clan back. The expected count is 3 players
// times 200 rounds, 600.
TEST_F(Persistence, FlushesBesideChangesLoseNothingAndReviveNothing) {
    constexpr int Rounds = 200;
    SeedUsers({"a", "b", "c"});
    Start();
    std::atomic<bool> changing = true;
    std::thread flusher([&] {
        while (changing) Db->SaveAllDirtyToDB();
    });
    std::vector<std::thread> players;
    for (const std::string id : {"a", "b", "c"}) {
        players.emplace_back([&, id] {
            for (int round = 0; round < Rounds; ++round) {
                ClanDo(id, ClanAction::ClanRemove, FoundClan(id, id));
                Db->ExitGameUpdater("a");
            }
        });
    }
    // The players are joined before the flag falls, so flushing overlaps their last rounds; the
    // flusher must be joined before Start replaces Db under it.
    std::ranges::for_each(players, &std::thread::join);
    changing = false;
    flusher.join();
    Start();
    EXPECT_EQ(Account("a").ExsitGame, 3 * Rounds);
    EXPECT_THAT(Sql("SELECT Id FROM ClanData"), IsEmpty());
}

TEST_F(Persistence, TheRankingTableIsRewrittenWholeOrNotAtAll) {
    const auto ids = [&] { return Sql("SELECT Id FROM WeekMonthLevelData"); };
    Seed(Table::WeekMonthLevelData, "old", Model_WeekMonthLevel{"a", 0, 1, Loop.UtcNow() - days(40)});
    Seed(Table::WeekMonthLevelData, "new", Model_WeekMonthLevel{"a", 0, 1, Loop.UtcNow()});
    Start();
    // The store writes the ranking under its own keys, here a_0. Refusing that key fails the
    // rewrite, and both seeded rows must still be there, so the removal of old rows has to be
    // undone with it.
    Sql("ALTER TABLE WeekMonthLevelData ADD CONSTRAINT picky CHECK (Id <> 'a_0')");
    EXPECT_FALSE(Db->SaveAllDirtyToDB());
    EXPECT_THAT(ids(), UnorderedElementsAre("old", "new"));
    Sql("ALTER TABLE WeekMonthLevelData DROP CONSTRAINT picky");
    EXPECT_TRUE(Db->SaveAllDirtyToDB());
    EXPECT_THAT(ids(), ElementsAre("a_0"));
}

TEST_F(Persistence, AFailedLoadThrowsAndNothingIsWritten) {
    Seed(Table::ClanData, "1", Model_Clan{.ID = "1", .UserList = {"a"}});
    Sql("ALTER TABLE Blocks DROP COLUMN Data");
    // Start emplaces the store before loading it, so Db still holds one after the throw and can be
    // questioned.
    EXPECT_THROW(Start(), DbError);
    EXPECT_TRUE(Logs.Contains("[Mongo/PG] Startup load failed"));
    EXPECT_FALSE(Db->Loaded());
    EXPECT_FALSE(Db->SaveAllDirtyToDB());
    // Destroying the store must not write either: a partly loaded memory could overwrite good
    // rows.
    Db.reset();
    EXPECT_THAT(Sql("SELECT Data->>'AdminList' FROM ClanData"), ElementsAre("[]"));
}

TEST_F(Persistence, TheLoadSkipsBadRowsAndFillsWhatOldOnesLack) {
    // An array, a missing document, a JSON null and a blank device are each skipped. Row 5 loads
    // despite a null list and an unknown key, and gets the five stored favourites because it names
    // none.
    Sql(R"(INSERT INTO Userinformation VALUES ('1', '[1]'), ('2', NULL), ('3', 'null'),
           ('4', '{"userid":"4","deviceid":" "}'), ('5', '{"userid":"5","deviceid":"d","FriendList":null,"Extra":1}'))");
    const DateTime monthAgo = store::OneMonthBefore(Loop.UtcNow());
    // The limit itself is kept; one second earlier is dropped.
    Seed(Table::SavedGameData, "kept", Model_SavedGame{.TimeEnd = monthAgo});
    Seed(Table::SavedGameData, "too old", Model_SavedGame{.TimeEnd = monthAgo - 1s});
    Start();
    EXPECT_TRUE(Logs.Contains("[PG] Users loaded: 1"));
    EXPECT_TRUE(Logs.Contains("[PG] SavedGames loaded: 1"));
    EXPECT_EQ(Account("5").FavoritesGame.size(), 5u);
}

TEST_F(Persistence, TheOwnersOfTheTwentyBestClansBecomeBestPlayers) {
    for (int rank = 1; rank <= 21; ++rank) {
        const std::string id = std::to_string(rank);
        SeedUser(id, {.accountType = rank == 1    ? AccountType::Admin
                                     : rank == 21 ? AccountType::BestPlayer
                                                  : AccountType::Other});
        // Scores fall from 99 for rank 1 to 80 for rank 20 and 79 for rank 21, so the last one
        // misses the twenty.
        Seed(Table::ClanData, id,
             Model_Clan{.ClanLevel = 1, .ID = id, .UserList = {id}, .Clan_GameTimes = {{100 - rank, Loop.UtcNow()}}});
    }
    Start();
    EXPECT_EQ(Account("1").accountType, AccountType::Admin);
    EXPECT_EQ(Account("20").accountType, AccountType::BestPlayer);
    EXPECT_EQ(Account("21").accountType, AccountType::Other);
    Db->SaveAllDirtyToDB();
    // Ranks 2 to 20 are promoted, 19 accounts, and rank 21 is demoted, which makes 20; the admin
    // keeps his type and is not written.
    EXPECT_TRUE(Logs.Contains("[Save] Users flushed: 20"));
}

TEST_F(Persistence, TheFlaggedReloadTakesStoredUsersUnlessTheirDeviceIsTaken) {
    SeedUsers({"a", "b", "c"});
    Start();
    // An empty deviceid is not null, so SeedUser stores it as it is; the reload then keeps a's
    // present device.
    SeedUser("a", {.ReloadFromDB = true, .MobileNumber = "new phone", .Name = "edited", .deviceid = ""});
    // c holds this device, so b's stored edit is passed over and its flag stays set, as the last
    // check shows.
    SeedUser("b", {.ReloadFromDB = true, .Name = "edited", .deviceid = "device-c"});
    SeedUser("d", {.ReloadFromDB = true, .deviceid = ""});
    Db->ReloadFlaggedUsersFromDB();
    Loop.RunUntilIdle();

    EXPECT_EQ(Account("a").Name, "edited");
    EXPECT_EQ(UserOfDevice("device-a"), "a");
    EXPECT_FALSE(Db->getuserInformationByMobile({.MobileNumber = "phone-a"}));
    EXPECT_EQ(Account("b").Name, "b");
    EXPECT_EQ(UserOfDevice("device-c"), "c");
    EXPECT_GT(Account("d").deviceid.size(), 30u);
    EXPECT_TRUE(Eventually("SELECT Id FROM Userinformation WHERE Data->>'ReloadFromDB' = 'true'", "b"));
}

TEST_F(Persistence, TheBansAreReloadedButSurviveAFailedRead) {
    SeedUser("a");
    Seed(Table::BannedIpList, "10.6.6.6", Model_BannedIp{"10.6.6.6"});
    Start();
    const auto admittedAfterReload = [&] {
        Db->ReloadIpBanList();
        Loop.RunUntilIdle();
        return !Server.Sent(Login("a", "10.6.6.6")).empty();
    };
    // With the table away the read fails, and the old ban must stay; an empty table, read
    // successfully, lifts it.
    Sql("ALTER TABLE BannedIpList RENAME TO Away");
    EXPECT_FALSE(admittedAfterReload());
    Sql("DELETE FROM Away; ALTER TABLE Away RENAME TO BannedIpList");
    EXPECT_TRUE(admittedAfterReload());
}

TEST(Calendar, CountsDatesAndShortMonths) {
    const auto at = [](const char* text) { return DateTime::Parse(text).value(); };
    // Two minutes apart, but across midnight, count as one day: dates are compared, not elapsed
    // hours.
    EXPECT_EQ(store::CalculateDayDifference(at("2025-03-01T23:59:00Z"), at("2025-03-02T00:01:00Z")), 1);
    EXPECT_EQ(store::OneMonthBefore(at("2025-03-31T10:00:00Z")), at("2025-02-28T10:00:00Z"));
    EXPECT_EQ(store::OneMonthBefore(at("2025-01-15T10:00:00Z")), at("2024-12-15T10:00:00Z"));
}

}  // namespace
}  // namespace pelmix
