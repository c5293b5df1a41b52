/*
 * Checks how levels, medals, leaderboards and weekly mafia statistics come out of scores and
 * recorded games. Tests seed scores or record games with Play, then ask as the connected viewer
 * and read the hub's latest reply to that peer. Dates are set relative to the virtual clock, so
 * the limits of the week can be hit exactly.
 */
#include "server/store/tests/store_fixture.h"

namespace pelmix {
namespace {

using std::chrono::days;

class Rankings : public StoreTest {
protected:
    static constexpr int AllTime = 0, Monthly = 1, Weekly = 2;

    std::vector<std::string> Board(int type, int gameIndex) {
        Db->GetBestGamerProfile({.userid = "viewer", .index = gameIndex, .type = type, .lp = {{}}});
        const Net_BestGamer reply = Server.Last<Net_BestGamer>(Viewer).value();
        std::vector<std::string> ids;
        for (const Net_Profile& profile : reply.lp) ids.push_back(profile.UserId);
        return ids;
    }

    void Play(Id role, bool won, std::size_t winners, std::size_t losers, Duration ago = 0s) {
        // The viewer's side needs at least one player, as he takes its front place; the rest stay
        // default entries, there for their number.
        std::vector<DataHolder> winnerList(winners), loserList(losers);
        (won ? winnerList : loserList).front() = {"viewer", role};
        Db->SaveGame(Chance.NextGuid(), "moderated", Loop.UtcNow() - ago, winnerList, loserList, "");
    }

    const PeerPtr Viewer = Server.Connect("viewer");
};

TEST_F(Rankings, WinnersGainOnceAndOnlyLevelSettersSetLevels) {
    SeedUsers({"a", "b"});
    Start();
    Login("a");
    // a is listed twice but gains once, 30 for the 10 given; index 0 is padded with zero, and the
    // next call's index -1 changes nothing.
    Db->SathUpdaterGroup({"a", "a", "robot"}, {"b"}, 1, 10);
    Db->SathUpdaterGroup({"a"}, {}, -1, 10);
    EXPECT_THAT(Server.GetNclist("a")->Profile()->Sath, ElementsAre(0, 30));
    Db->SetLevel({.Reciver = "b", .Sender = "a"}, 0, 1010);
    EXPECT_THAT(Account("b").Sath, IsEmpty());
    Db->SetLevel({.Reciver = "a", .Sender = Owner}, 0, 1010);
    Db->SetLevel({.Reciver = "a", .Sender = Owner}, 1, 5);
    EXPECT_THAT(Account("a").Sath, ElementsAre(1010, 30));
}

TEST_F(Rankings, MedalsAndBoardsFollowThePlaces) {
    for (int place = 1; place <= 51; ++place) {
        const std::string id = std::to_string(place);
        SeedUser(id, {.Sath = {100 - place}});
        Seed(Table::WeekMonthLevelData, id, Model_WeekMonthLevel{id, 3, 100 - place, Loop.UtcNow() - days(7)});
    }
    // Lies a day outside the week but inside the month: 51 leads the monthly board, yet gets no
    // medal.
    Seed(Table::WeekMonthLevelData, "earlier", Model_WeekMonthLevel{"51", 3, 500, Loop.UtcNow() - days(8)});
    Start();
    for (const auto& [place, medal] : {std::pair{"10", 5}, {"11", 4}, {"50", 1}, {"51", 0}}) {
        EXPECT_EQ(Db->GetProfile(place, "see").Medal.at(3), medal) << place;
    }
    EXPECT_EQ(Board(Weekly, 3).back(), "25");
    EXPECT_EQ(Board(Monthly, 3).front(), "51");
    EXPECT_EQ(Board(AllTime, 0), Board(Weekly, 3));

    Db->SathUpdaterDuel("40", 0, 1000);
    EXPECT_EQ(Board(AllTime, 0).front(), "1");
    // The all-time board is held for up to ten minutes, so the 1000 points won by 40 show once
    // that has passed.
    Loop.Advance(10min);
    EXPECT_EQ(Board(AllTime, 0).front(), "40");
    for (const int type : {AllTime, Monthly, Weekly}) {
        for (const int index : {-1, 5, 32, std::numeric_limits<int>::min()}) EXPECT_THAT(Board(type, index), IsEmpty());
    }
}

TEST_F(Rankings, MafiaStatisticsCoverTheWeekBySide) {
    Start();
    Db->GetSavedGameInDb({.UserID = "viewer", .GameType = "moderated"}, /*bySides=*/true);
    EXPECT_THAT(Server.Sent(Viewer), IsEmpty());

    Play("Citizen", true, 3, 3);
    for (int game = 0; game < 7; ++game) Play("Citizen", false, 2, 5, 1h);
    Db->SaveAllDirtyToDB();
    Play("Mafia", true, 2, 5, 2h);
    Play("Mafia", false, 5, 2, 2h);
    Play("God", true, 5, 2, 2h);
    Play("Citizen", true, 5, 2, days(7) + 1s);
    Db->GetSavedGameInDb({.UserID = "viewer", .GameType = "moderated"}, /*bySides=*/true);
    const auto reply = Server.Last<Net_GetSavedGame>(Viewer).value();
    // Citizen comes first: 1 win in 8 games is 12.5 percent, shown as 12. Mafia follows: 1 of 2 is
    // 50. The God game counts for neither side, and the win one second older than a week is left
    // out.
    EXPECT_EQ(reply.Info, "12|1|8|50|1|2");
    EXPECT_EQ(reply.SavedGameList.size(), 10u);
    EXPECT_EQ(reply.SavedGameList.front().TimeEnd, Loop.UtcNow());
}

}  // namespace
}  // namespace pelmix
