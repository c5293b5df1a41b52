/*
 * Fills a client's room and table state by hand, without a server, and checks what RolePanels then
 * shows. Seat creates the profiles, the room's users and the scores; a test adjusts them, sets the
 * flags of the winning side and only then opens a panel. The outcome is read in two ways: Column
 * takes the rows from the overlay's list models, while the client window is used for drawn text,
 * clicks and pictures. Order matters, because the panels work from the state as it stands when
 * they are shown.
 */
#include <QQuickItem>

#include <gmock/gmock.h>
#include "games/mafia/client/panels/role_panels.h"
#include "testing/client/offline_client.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::ElementsAre;

// Seat goes through these in turn and starts again after the eighth, so in a larger game several
// players bear the same name.
constexpr const char* Names[] = {
    "سارا", "امیرحسین محمدی‌نژاد اصفهانی", "رضا", "مریم", "Kian", "نگار", "بابک", "شیرین"};

class ResultPanelsTest : public testing::Test {
protected:
    // The body runs after all members are built, so Panels can be used here although it is
    // declared further down.
    ResultPanelsTest() { App.Client.AddOverlay(*Panels.Overlay()); }

    // Seats "p0", "p1", ... and gives each the score of his position.
    std::vector<RollAndPlayerNameData> Seat(const std::vector<Rolls>& roles) {
        std::vector<RollAndPlayerNameData> players;
        for (int index = 0; index < std::ssize(roles); ++index) {
            const std::string id = "p" + std::to_string(index);
            State.activedProfiles.push_back({.userId = id, .MyIndex = index + 1});
            SessionUser& user = App.Client.MyRoom.users.emplace_back();
            user.Profile.UserId = id;
            user.Profile.Name = Names[index % std::size(Names)];
            // Scores start at -2 and rise by one: "p0" has -2, "p2" has 0 and "p7" has 5. A later
            // seat therefore ranks higher unless a test changes its score.
            players.push_back({id, roles[index], index - 2});
        }
        return players;
    }

    // Reads one role of a list model as text, row by row. The list must be a property of the
    // overlay that holds a KeyedListModel.
    std::vector<std::string> Column(const char* list, const char* role) {
        const auto* rows = Panels.Overlay()->property(list).value<KeyedListModel*>();
        std::vector<std::string> values;
        // Qt addresses roles by number, so the name is looked up backwards. A name the model lacks
        // yields key 0 instead of an error.
        for (int row = 0; row < rows->rowCount(); ++row)
            values.push_back(ToStd(rows->data(rows->index(row), rows->roleNames().key(role)).toString()));
        return values;
    }

    // Waits until the row around each score is fully opaque and the window is at rest, so that no
    // picture catches rows halfway in. A failed assertion leaves just this helper: the picture is
    // skipped and the test goes on.
    void SaveOnceRowsAreIn(const QString& picture) {
        const auto isIn = [](QQuickItem* score) { return score->parentItem()->opacity() == 1; };
        ASSERT_TRUE(WaitUntil([&] { return std::ranges::all_of(Ui.FindAll("score"), isIn) && Ui.ComesToRest(); }));
        Ui.SavePicture(picture);
    }

    // The order of declaration matters: State refers to the client, Panels to State and the window
    // to the client, so each is built after what it uses and destroyed before it.
    OfflineClient App;
    TableState State{App.Client};
    RolePanels Panels{State};
    ClientWindow Ui{App.Client};
};

TEST_F(ResultPanelsTest, TheEndOfGameListsTheBestFirstAndOfEqualsTheLater) {
    std::vector<RollAndPlayerNameData> players = Seat({Doctor, Sniper, Detective, Godfather, Joker, Nato, Mayor, Hero});
    // The citizens now stand at p1 9, p7 5, p2 5, p0 5 and p6 4. The three with 5 are listed from
    // the last seat to the first.
    players[0].Score = players[2].Score = 5;
    players[1].Score = 9;
    players[4].Score = -3;
    players.push_back({"god", God, 0});
    // Robots are named alike up to their numbers. A citizen may bear the moderator's name, and two citizens one name:
    // the winners are told apart by their ids, and the moderator, who plays for no side, is not among them.
    App.Client.MyRoom.users[6].Profile.Name = "Robot 39696";
    App.Client.MyRoom.users[7].Profile.Name = App.Client.MyRoom.users[2].Profile.Name = "علی رضایی";
    SessionUser& moderator = App.Client.MyRoom.users.emplace_back();
    moderator.Profile = {.Name = "علی رضایی", .UserId = "god"};
    State.gameData.IsCitizenWin = true;
    Panels.ShowAllPlayersAndRollsInEndGame("شهر برنده شد", players);

    EXPECT_EQ(Ui.TextOf("endGame/title"), "شهر برنده شد");
    EXPECT_THAT(Column("citizens", "userId"), ElementsAre("p1", "p7", "p2", "p0", "p6"));
    EXPECT_THAT(Column("others", "userId"), ElementsAre("p5", "p3", "p4"));
    EXPECT_THAT(Column("winners", "userId"), ElementsAre("p1", "p7", "p2", "p0", "p6"));
    SaveOnceRowsAreIn("mafia-end-of-game");
    EXPECT_EQ(Ui.TextOf("winner:p6/name"), "Robot 39696");
    for (const char* winner : {"p7", "p2"}) EXPECT_EQ(Ui.TextOf(QString("winner:") + winner + "/name"), "علی رضایی");
    // Five names are drawn: namesakes are not merged, and the moderator is not drawn in spite of
    // his winner's name.
    EXPECT_EQ(Ui.FindAll("winners/name").size(), 5);
    EXPECT_FALSE(Ui.Property("winner:p6/name", "truncated").toBool());
    Ui.Click("endGame/close");
    EXPECT_FALSE(Panels.Overlay()->IsActive());
}

TEST_F(ResultPanelsTest, TheLastOfTwentyFourPlayersCanBeReachedOnASmallPhone) {
    Ui.Resize(360, 640);
    std::vector<Rolls> roles;
    for (int value = 90; value < RollCount; ++value) roles.push_back(Rolls{value});
    // The citizen goes in front to become "p0", whose score of -2 is the lowest, so his row ends
    // up last among the citizens.
    roles.insert(roles.begin(), OrdinaryCitizen);
    State.gameData.IsMafiaWin = true;
    Panels.ShowAllPlayersAndRollsInEndGame("مافیا برنده شد", Seat(roles));
    SaveOnceRowsAreIn("mafia-end-of-game-24");
    // The click is the check itself: the row has to be reachable on the small screen.
    Ui.Click("player:p0");
}

TEST_F(ResultPanelsTest, OfTheIndependentsOnlyThoseAliveHaveWon) {
    std::vector<RollAndPlayerNameData> players = Seat({Doctor, Zudiak, Killer, Godfather});
    // The Killer's side has won too, but he is dead, which leaves the Zudiak as the single winner.
    State.activedProfiles[2].isDie = true;
    State.gameData.isGroup3Win = State.gameData.isZudiakWin = true;
    Panels.ShowAllPlayersAndRollsInEndGame("نقشهای مستقل برنده شدند", players);
    EXPECT_THAT(Column("winners", "userId"), ElementsAre("p1"));
    EXPECT_EQ(Panels.Overlay()->property("winnerRoll").toInt(), static_cast<int>(Zudiak));
    Ui.WaitFor("winner:p1");
    SaveOnceRowsAreIn("mafia-end-of-game-independent");
}

TEST_F(ResultPanelsTest, OneWhoLeftBeforeTheEndIsNeitherListedNorAmongTheWinners) {
    std::vector<RollAndPlayerNameData> players = Seat({Doctor, Sniper, Godfather, Mayor});
    State.activedProfiles[2].Set(Mark::Exited);
    State.activedProfiles[3].Set(Mark::Exited);
    State.gameData.IsCitizenWin = true;
    Panels.ShowAllPlayersAndRollsInEndGame("شهر برنده شد", players);
    EXPECT_THAT(Column("citizens", "userId"), ElementsAre("p1", "p0"));
    EXPECT_THAT(Column("others", "userId"), ElementsAre());
    EXPECT_THAT(Column("winners", "userId"), ElementsAre("p1", "p0"));
    // The rows after a missing one keep their places, so they come in no sooner.
    EXPECT_THAT(Column("citizens", "place"), ElementsAre("2", "3"));
}

TEST_F(ResultPanelsTest, AQueryNamesTheRolesOrOnlyCountsTheTwoMainSides) {
    State.killedRolls = {{"a", Godfather}, {"b", Joker}, {"c", Nato}, {"d", AdvancedPsychologist}};
    Panels.ShowKilledRollPanel();
    Panels.ResetKilledRollsPanel();
    // Read after the reset, so the reset must leave the rows in place.
    EXPECT_THAT(Column("killedOthers", "label"), ElementsAre("پدرخوانده", "جوکر", "ناتو"));
    Ui.SavePicture("mafia-killed-roles");

    State.gameData.OnlyShowGroupOfRollWhenGetGameQuery = true;
    // Takes away the one citizen. The Godfather and the Nato become a count of 2, the Joker is
    // still named, and the citizens show a count of 0.
    State.killedRolls.pop_back();
    Panels.ShowKilledRollPanel();
    EXPECT_THAT(Column("killedOthers", "label"), ElementsAre("2 نفر ", "جوکر"));
    EXPECT_THAT(Column("killedCitizens", "label"), ElementsAre("0 نفر "));
    Ui.SavePicture("mafia-killed-sides");

    State.killedRolls.clear();
    Panels.ShowKilledRollPanel();
    // With nobody killed there is no row at all, not even a count of zero, although sides are
    // still being counted.
    EXPECT_TRUE(Column("killedOthers", "label").empty());
}

TEST_F(ResultPanelsTest, HelpLiesOverAWinAndOutlastsTheDaysTidyingUp) {
    Panels.ShowJokerPanel();
    Ui.SavePicture("mafia-joker-wins");
    State.MyRoll = Doctor;
    // `None` asks for help on the viewer's own role, hence the Doctor's title.
    Panels.ShowRollAbilityPanel(None);
    EXPECT_EQ(Ui.TextOf("roleHelp/title"), "دکتر");
    Ui.SavePicture("mafia-role-help");
    Ui.Back();
    Ui.WaitFor("win");

    Panels.ShowRollAbilityPanel(God);
    // Takes away the win but leaves the help. Once the help is closed by its button, no panel is
    // left to close.
    Panels.HideAllPanels();
    Ui.Click("roleHelp/close");
    EXPECT_FALSE(Panels.CloseTopPanel());
}

}  // namespace
}  // namespace pelmix::mafia
