/*
 * Checks how a finished match is judged and how the results board shows it. The first test feeds
 * hand-built matches straight to ResolveOutcome; the second shows three matches in turn on one
 * board in a phone window and reads back its title and rows. Both build their entries with the
 * same two helpers, which differ in whether an entry carries a user id.
 */
#include "games/shooter/table/match_results.h"

#include <gmock/gmock.h>

#include <QQuickItem>

#include "testing/client/offline_client.h"

namespace pelmix {
namespace {

// The name is used twice, for the shown name and for the id, so it is copied and not moved.
MatchResultEntry Person(std::string name, int kills, int score, bool local = false, int team = 0) {
    return {.Name = name, .UserId = "u-" + name, .Team = team, .Kills = kills, .Score = score, .IsLocal = local};
}
// A bot's entry leaves UserId empty and IsLocal at its default.
MatchResultEntry Bot(std::string name, int kills, int score, int team = 0) {
    return {.Name = std::move(name), .Team = team, .Kills = kills, .Score = score};
}

// With one team, a bot's kills count for nothing: 5 kills win although a bot has 9. With teams,
// the entries may be empty, a player on side 0 loses a 4:3 match, and without a room even 4:0 is a
// draw.
TEST(MatchOutcome, KillsDecideAOneTeamMatchAndRoomScoresATeamMatch) {
    const struct {
        FinishedMatch Match;
        MatchOutcome Expected;
    } cases[] = {
        // A tie at the top of the kills, whatever the scores.
        {{.Entries = {Person("a", 4, 90, true), Person("b", 4, 10)}, .OneTeam = true}, MatchOutcome::Draw},
        // Only a bot has kills.
        {{.Entries = {Person("a", 0, 0, true), Bot("bot", 9, 50)}, .OneTeam = true}, MatchOutcome::Draw},
        {{.Entries = {Person("a", 5, 10, true), Bot("bot", 9, 90)}, .OneTeam = true}, MatchOutcome::Win},
        {{.Entries = {Person("a", 2, 10, true), Person("b", 5, 1)}, .OneTeam = true}, MatchOutcome::Lose},
        {{.LocalTeam = 2, .Team1Score = 3, .Team2Score = 3}, MatchOutcome::Draw},
        {{.LocalTeam = 2, .Team1Score = 4, .Team2Score = 3}, MatchOutcome::Lose},
        {{.LocalTeam = 1, .Team1Score = 4, .Team2Score = 3}, MatchOutcome::Win},
        {{.LocalTeam = 0, .Team1Score = 4, .Team2Score = 3}, MatchOutcome::Lose},
        {{.LocalTeam = 1, .HasRoom = false, .Team1Score = 4}, MatchOutcome::Draw},
    };
    for (const auto& [match, expected] : cases) EXPECT_EQ(ResolveOutcome(match), expected);
}

TEST(MatchResultsBoard, ShowsTheOutcomeWithTheSideAndRanksByScore) {
    OfflineClient app;
    app.LogIn();
    // Declared before the window that is given its address, so it is destroyed after it.
    ZorvMatchResults board(app.Client);
    PhoneWindow window("Test");
    window.Load(board.View(), &board);
    UiDriver ui(window);

    board.ShowMatch({.Entries = {Person("سارا", 6, 40, true, 1), Person("دارا", 2, 75, false, 2),
                                 Bot("BOT 1", 1, 20, 2), Person("نیما", 3, 55, false, 1)},
                     .LocalTeam = 1,
                     .Team1Score = 9,
                     .Team2Score = 3,
                     .Team1Name = "آبی",
                     .Team2Name = "سبز"});
    EXPECT_EQ(ToStd(board.Title()), "برنده شدی  —  تیم آبی");
    // The last of four rows; the scores 75, 55, 40 and 20 put the local player at row2.
    ui.WaitFor("row3");
    EXPECT_EQ(ToStd(ui.Property("row0/name", "text").toString()), "دارا");
    EXPECT_EQ(ToStd(ui.Property("row2/name", "text").toString()), "سارا");
    ui.SavePicture("shooter-results-team");

    board.ShowMatch({.Entries = {Person("سارا", 1, 10, true), Person("دارا", 5, 30)}, .OneTeam = true});
    EXPECT_EQ(ToStd(board.Title()), "باختی");
    ui.SavePicture("shooter-results-alone");

    // A full match on a phone held sideways: however low the player ranks, his row is in view.
    window.SetLandscape(true);
    // The content's teams by their Persian names.
    FinishedMatch full{.LocalTeam = 2, .Team1Score = 25, .Team2Score = 18, .Team1Name = "Shir", .Team2Name = "Oghab"};
    // The bots score 100 to 109 and the player 0, so of eleven rows his is the last, index 10, and
    // BOT 9 leads.
    for (int bot = 0; bot < 10; ++bot) full.Entries.push_back(Bot("BOT " + std::to_string(bot), 5, 100 + bot, 1));
    full.Entries.push_back(Person("سارا", 0, 0, true, 2));
    board.ShowMatch(full);
    EXPECT_EQ(board.LocalRow(), 10);
    EXPECT_EQ(ToStd(board.Title()), "باختی  —  تیم عقاب");
    EXPECT_EQ(ToStd(ui.Property("row0/team", "text").toString()), "شیر");
    // Looks both items up at each call, and a missing one counts as not in view. The row's
    // rectangle is taken into the list's coordinates and shrunk by 1 on each side, so a fraction
    // over the edge still passes.
    const auto inView = [&] {
        QQuickItem* row = ui.Find("row10");
        QQuickItem* list = ui.Find("rows");
        return row && list &&
               QRectF(0, 0, list->width(), list->height())
                   .contains(row->mapRectToItem(list, row->boundingRect()).adjusted(1, 1, -1, -1));
    };
    ui.SavePicture("shooter-results-full");
    EXPECT_TRUE(WaitUntil(inView));
    EXPECT_EQ(ToStd(ui.Property("row0/name", "drawnText").toString()), "BOT 9");
}

}  // namespace
}  // namespace pelmix
