/*
 * Checks the lists of people, of running games and of saved games, and the text of the weekly
 * summary. Data is put into the client's own lists or delivered as a server reply, and the shown
 * model's column is then read for its rows and their order. Clicks on a row show which record its
 * button sends. The invite, online, block and profile lists share one popup, so People() tells of
 * the one opened last.
 */
#include "testing/client/lobby_fixture.h"

namespace pelmix {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::StartsWith;

struct ListsTest : LobbyTest {
    // Appends without looking for the same id, so a test can enter a person twice on purpose.
    void Know(std::string id, std::string name, PelmixPlayerStatus status, int level, std::string type = "friend") {
        Net_Profile& profile = client.ProfileList.emplace_back(OfflineClient::Person(id, name, type));
        profile.Status = status;
        profile.Sath = {level};
    }

    std::vector<std::string> People() { return Column(client.Pop().People.Model(), "key"); }

    // The start is counted back from the test loop's clock; without an age it stays a default
    // date, as for a game whose start is unknown.
    Net_SeeData Running(std::string id, std::string clan, std::optional<Duration> age) {
        return {.Score = 120,
                .AdminId = "2",
                .ClanID = std::move(clan),
                .RoomID = std::move(id),
                .Gamers = {"2", "3", "4", "5"},
                .StartGameDate = age ? app.Loop.UtcNow() - *age : DateTime()};
    }

    ClientWindow ui{client};
};

TEST_F(ListsTest, FreeFriendsAreInvitedOnceOrFollowed) {
    using enum PelmixPlayerStatus;
    Know("2", "مهسا", Online, 3);
    Know("3", LongName, InRoom, 40);
    Know("2", "مهسا", Online, 3);
    Know("4", "playing", InGame, 9);
    Know("5", "away", Offline, 9);
    Know("6", "stranger", Online, 9, "open");
    Know("7", "نیما", InRoom, 9);
    Enter(Room("1", {Member(Me, "سارا"), Member("7", "نیما")}));

    ui.Click("invite");
    // Of the entries above, 2 was entered twice and shows once. Left out are 4, who is playing, 5,
    // who is offline, 6, who is no friend, and 7, who is in this room already.
    EXPECT_THAT(People(), ElementsAre("3", "2"));
    ui.SavePicture("room-invite");
    ui.Click("people/row:2/button0");
    const auto invitation = OnlySent<Net_Davat>();
    EXPECT_TRUE(invitation.Reciver == "2" && invitation.SenderName == "سارا" && invitation.Session.room.Roomid == "1");
    // An invited friend leaves the invite list, so he cannot be invited twice from it.
    EXPECT_THAT(People(), ElementsAre("3"));
    ui.Click("people/row:3/button1");
    EXPECT_EQ(OnlySent<Net_Follow>().FollowTarget, "3");
    EXPECT_FALSE(client.Pop().People.IsActive());

    lobby.Lists.ShowOnlineList();
    ui.Click("people/row:2/button0");
    // Unlike the invite list, the online list keeps the row whose button was pressed.
    EXPECT_THAT(People(), ElementsAre("2", "3"));
    // The open list follows what the server says of each friend.
    app.Receive(Net_Status{.TargetProfile = "3", .Status = InGame});
    app.Receive(Net_Status{.TargetProfile = "4", .Status = Online});
    // 3 went into a game and drops out; 4 came out of one and appears.
    EXPECT_THAT(People(), ElementsAre("2", "4"));
}

TEST_F(ListsTest, ProfileListsShowEachUserOnce) {
    const Net_Profile other = OfflineClient::Person("2", "مهسا");
    // The list holds one user twice and the player himself. The block list leaves the player out,
    // the general profile list keeps him, and both show the repeated user once.
    client.BlockList = {other, client.MyProfile, other};
    lobby.Lists.ShowBlockList();
    EXPECT_THAT(People(), ElementsAre("2"));
    lobby.Lists.ShowProfilesList(client.BlockList, "همه");
    EXPECT_THAT(People(), ElementsAre("2", Me));
}

TEST_F(ListsTest, RunningGamesGrowWhileShownAndPutTheOwnClanAndTheOldestFirst) {
    // Plays the server's answer and returns the room ids then shown, from top to bottom.
    const auto reply = [this](std::vector<Net_SeeData> games) {
        app.Receive(Net_SeeData{.Type = "showlist", .Net_SeeDatas = std::move(games)});
        return Column(lobby.Running.Games(), "roomId");
    };
    client.MyProfile.ClanID = "77";
    reply({});
    EXPECT_FALSE(lobby.Running.IsActive());
    // The game without a room id gets no row, and the second "new" adds none.
    reply({Running("undated", "", {}), Running("new", "", 20s), Running("", "", 1min), Running("new", "", 1min)});
    // This reply adds to the previous one. Clan 77 is the player's own, so "ours" leads at 3
    // minutes; then come 25 minutes, the younger "new" and last the game without a date.
    EXPECT_THAT(reply({Running("old", "", 25min), Running("ours", "77", 3min)}),
                ElementsAre("ours", "old", "new", "undated"));
    ui.SavePicture("running-games");

    ui.Click("game:old/remove");
    EXPECT_EQ(app.Notice(), "این آپشن فقط مخصوص تیم توسعه میباشد");
    // Removal is open to the configured owner alone; before this line the same click just gave a
    // notice.
    client.Config.OwnerId = Me;
    ui.Click("game:old/remove");
    ui.Click("question/yes");
    EXPECT_EQ(OnlySent<Net_ForceRemoveSession>().RoomID, "old");
    ui.Click("game:new/watch");
    EXPECT_EQ(OnlySent<Net_Follow>().RoomID, "new");
    // Watching a game ended the shown list, so the next reply starts a new one and the earlier
    // rows are gone.
    EXPECT_THAT(reply({Running("later", "", 1min)}), ElementsAre("later"));
}

TEST_F(ListsTest, SavedGamesShowWhoWonUnderTheWeeksSummary) {
    struct : RoleCatalogue {
        std::string GetPersianRollName(std::string_view role) const override {
            return role == "a" ? "شهروند" : "پدرخوانده";
        }
    } roles;
    // The lobby keeps the address and not a copy, so the catalogue must live through the checks
    // below.
    lobby.Extras.SetRoles(roles);
    // The player is in this group, so the game where it comes first, as winners, is won and the
    // swapped one is lost.
    const std::vector<DataHolder> mine = {{Me, "a"}, {"2", "a"}, {"3", "a"}, {"4", "a"}, {"5", "a"}};
    const std::vector<DataHolder> others = {{"6", "b"}, {"7", "b"}};
    const auto game = [this](auto winners, auto losers) {
        return Model_SavedGame{
            .GameType = "hidden", .TimeEnd = app.Loop.UtcNow(), .WinedUsserID = winners, .LoserUsserID = losers};
    };
    app.Receive(Net_GetSavedGame{
        .Info = "50|2|4|100|1|1", .GameType = "hidden", .SavedGameList = {game(mine, others), game(others, mine)}});
    ui.WaitFor("saved:0/result/=برد");
    ui.WaitFor("saved:1/player:6/=پدرخوانده");
    EXPECT_THAT(Column(lobby.Saved.Games(), "won"), ElementsAre("true", "false"));
    EXPECT_THAT(Column(lobby.Saved.Games(), "date"), Each(StartsWith("۱۴۰۳/۱۰/"))) << "in the solar calendar";
    ui.SavePicture("saved-games");
}

// The fields come in threes: percentage, wins, games. "50|2|4|100|1|1" is thus 2 of 4 and 1 of 1,
// 5 games in all. With hidden roles both triples are needed, so three fields give an empty text,
// as does a missing Info.
TEST(WeeklySummary, NeedsTheFieldsOfItsGame) {
    EXPECT_EQ(DisplayGameInfo({.Info = "50|2|4|100|1|1", .GameType = "hidden"}, true),
              "تحلیل هفتگی: تعداد بازیها: 5\nدرصد پیروزی شهروندی:\n50% (پیروزیها: 2 از 4 بازی)\n"
              "درصد پیروزی مافیایی:\n100% (پیروزیها: 1 از 1 بازی)");
    EXPECT_EQ(DisplayGameInfo({.Info = "25|1|4", .GameType = "pairs"}, false),
              "تحلیل هفتگی: تعداد بازیها: 4\nدرصد پیروزی در ۷ روز اخیر:\n25% (پیروزیها: 1 از 4 بازی)");
    EXPECT_EQ(DisplayGameInfo({.Info = "25|1|4", .GameType = "hidden"}, true), "");
    EXPECT_EQ(DisplayGameInfo({.GameType = "foursome"}, false), "");
}

}  // namespace
}  // namespace pelmix
