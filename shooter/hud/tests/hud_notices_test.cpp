// The HUD's passing lines and prompts: the kill feed's pool and fade, the room's notices, the local kills' notices
// and the pick-up prompt; and the scoreboard's bindings, tables, join buttons and pop-up menu.
#include <gtest/gtest.h>

#include "shooter/hud/hud_notices.h"
#include "shooter/hud/scoreboard.h"

namespace pelmix::shooter::testing {
namespace {

// Feeds the HUD's notices and the scoreboard with hand-made rows and reads back their public
// state, with no world, loop or frames. The classes with timed lines are handed the moment as an
// argument, so the tests pass rising times to show, fade and drop them. The scoreboard's tests
// share one set of five rows, which ForceUpdateAll sorts into tables before joins, blocks and
// clicks act on the board. A kill row made here has the rifle's icon and, unless told otherwise,
// the colour the feed's test gives to team 1.
MatchHudState::FeedRow KillRow(std::string killer, std::string killed, std::string colour = "#3a7bff") {
    return {.Kill = true,
            .Left = std::move(killer),
            .Right = std::move(killed),
            .Color = std::move(colour),
            .Icon = "rifle"};
}

TEST(HudNotices, TheKillFeedTakesItsPooledRowsNewestOnTopAndFadesEachAfterTenSeconds) {
    zv_KillFeedUI feed;
    // A row carries only its killer's colour. The feed finds the victim's by matching it against
    // these two, so team 1's must equal KillRow's default.
    feed.Team1Color = "#3a7bff";
    feed.Team2Color = "#ff4a3a";
    // Killer n comes at n seconds. Six rows serve seven news, so Killer6 takes the row of Killer0
    // and moves to the top.
    for (int each = 0; each < 7; ++each) {
        feed.SetKillFeed(KillRow("Killer" + std::to_string(each), "Sara"), "Sara", each);
    }
    ASSERT_EQ(feed.Rows.size(), 6u) << "the pool never grows";
    EXPECT_EQ(feed.Rows.front().KillerText, "Killer6");
    EXPECT_EQ(feed.Rows.back().KillerText, "Killer1") << "the oldest row went to the seventh news";
    // The feed's second argument is the local player's name; here it matches the victim, so only
    // that side is marked.
    EXPECT_TRUE(feed.Rows.front().KilledLocal);
    EXPECT_FALSE(feed.Rows.front().KillerLocal);
    EXPECT_EQ(feed.Rows.front().KilledColor, "#ff4a3a") << "the victim of a blue killer is red";

    // Killer1 is 10.6 s old, past ten full seconds and a fade of half a second; Killer6 is only
    // 5.6 s old.
    feed.Update(11.6);
    EXPECT_FALSE(feed.Rows.back().Shown) << "Killer1's news came at 1 s";
    EXPECT_TRUE(feed.Rows.front().Shown);
    // Killer6 is now 10.25 s old: 0.25 s of the 0.5 s fade has passed, which leaves half the
    // alpha.
    feed.Update(16.25);
    EXPECT_NEAR(feed.Rows.front().Alpha, 0.5f, 1e-3f) << "half way through its fade";
    // A row taken again mid-fade starts afresh.
    feed.SetKillFeed({.Text = "<b>Dara</b> joined"}, "Sara", 16.25);
    feed.Update(16.3);
    EXPECT_EQ(feed.Rows.front().Text, "<b>Dara</b> joined");
    EXPECT_FLOAT_EQ(feed.Rows.front().Alpha, 1);
    // The pooled row held a kill before, so taking it for a plain text must clear the kill's mark
    // as well as set the text.
    EXPECT_FALSE(feed.Rows.front().Kill);

    // A free-for-all's killer has no team colour of the two: his victim stays white.
    feed.SetKillFeed(KillRow("Dara", "Omid", "#ffffff"), "", 17);
    EXPECT_TRUE(feed.Rows.front().KilledColor.empty());
    // News that comes while the layer is off takes no row, so the one on top stays as it was.
    feed.LayerOn = false;
    feed.SetKillFeed(KillRow("Omid", "Dara"), "", 18);
    EXPECT_EQ(feed.Rows.front().KillerText, "Dara") << "with the HUD's kill-feed layer off nothing shows";
}

TEST(HudNotices, RoomNoticesLocalKillsAndThePickUpPrompt) {
    zv_RoomNotificationsUI notices;
    notices.PoolSize = 2;
    notices.OnLocalNotification("+25 Health", 0);
    notices.OnLocalNotification("", 0.5);
    notices.OnLocalNotification("+30 Rifle Bullets", 1);
    notices.OnLocalNotification("Sentry Gun ready", 2);
    // With two rows the health line, the oldest, gave way to the sentry gun's. These texts read
    // oldest first, unlike the kill feed.
    EXPECT_EQ(notices.ShownTexts(), (std::vector<std::string>{"+30 Rifle Bullets", "Sentry Gun ready"}));
    // A notice is gone at 5 s old: the bullets' from 1 s goes now, the sentry gun's from 2 s has
    // one second left.
    notices.Update(6);
    EXPECT_EQ(notices.ShownTexts(), std::vector<std::string>{"Sentry Gun ready"});
    notices.Update(7);
    EXPECT_TRUE(notices.ShownTexts().empty());

    zv_LocalKillNotifier kills;
    kills.mode = zv_LocalKillNotifier::Mode::List;
    kills.OnLocalKill("Killed Enemy", 100, "", 0, 0);
    kills.OnLocalKill("Killed Enemy", 120, "", 0, 2);
    // The kills came at 0 and 2 s, their last argument. At 7.5 s the first is halfway through its
    // fade and the second, 5.5 s old, still shows in full.
    auto shown = ShownLocalKills(kills, 7.5);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Text, "Killed Enemy <b>+120</b>") << "the newest first";
    EXPECT_FLOAT_EQ(shown[1].Alpha, 0.5f) << "seven seconds, then a second's fade";

    zv_PickUpUI prompt;
    prompt.OnOverWeapon(3, "Kalash", "rifle", "E");
    EXPECT_TRUE(prompt.content);
    EXPECT_EQ(prompt.mainText, "PRESS E FOR PICK UP <color=#70ABFF>KALASH</color>") << "the tags keep their case";
    EXPECT_TRUE(prompt.keyShown);
    EXPECT_EQ(prompt.GunId, 3);
    prompt.TouchDevice = true;
    // The text and the key's flag are filled in by this call, so the same gun is shown again once
    // the device is set.
    prompt.OnOverWeapon(3, "Kalash", "rifle", "E");
    EXPECT_FALSE(prompt.keyShown) << "a touch screen taps the prompt";
    EXPECT_EQ(prompt.mainText, "<color=#70ABFF>KALASH</color>") << "and names no key";
    prompt.Hide();
    EXPECT_FALSE(prompt.content);
    // No gun is -1 and not 0, because 0 is a gun's valid index.
    EXPECT_EQ(prompt.GunId, -1);
}

// Each call returns a fresh list that a test may change. The scores are out of order, so the
// tables must sort them; the bot has no actor number, and the watcher, on no team, belongs to the
// spectators.
std::vector<ScoreboardRow> Rows() {
    return {{.Name = "Sara", .PlayerTeam = Team::Team1, .Kills = 2, .Score = 20, .Local = true, .Actor = 2},
            {.Name = "Dara", .PlayerTeam = Team::Team1, .Kills = 5, .Score = 50, .Actor = 3},
            {.Name = "Omid", .PlayerTeam = Team::Team2, .Kills = 1, .Score = 10, .Actor = 4},
            {.Name = "Bot Arash", .PlayerTeam = Team::Team2, .Kills = 3, .Score = 30, .Bot = true},
            {.Name = "Watcher", .PlayerTeam = Team::None, .Actor = 5}};
}

TEST(Scoreboard, RowsAreKeptPerPlayerAndBotOrderedByScoreAndDroppedWhenGone) {
    zv_PlayerScoreboard board;
    // False asks for a table for each team, true for one table shared by all.
    board.ForceUpdateAll(Rows(), false);
    ASSERT_EQ(board.TwoTeamScoreboards[0].Rows.size(), 2u);
    EXPECT_EQ(board.TwoTeamScoreboards[0].Rows[0]->Row.Name, "Dara");
    EXPECT_EQ(board.TwoTeamScoreboards[1].Rows[0]->Row.Name, "Bot Arash");
    EXPECT_TRUE(board.TwoTeamScoreboards[1].Rows[0]->isBotBinding);
    EXPECT_EQ(board.TwoTeamScoreboards[0].Rows[1]->RealPlayer, 2);
    EXPECT_EQ(board.SpectatorsCountText, "<b>1</b> SPECTATORS");
    EXPECT_TRUE(board.OneTeamScoreboard.Rows.empty());

    // The same player under a new nick keeps his binding by his actor number; Omid left; the bot scored.
    auto rows = Rows();
    rows[1].Name = "Dara2";
    rows[3].Score = 5;
    // Erased last: removing index 2 moves the bot from 3 to 2, so the changes by index above must
    // come first.
    rows.erase(rows.begin() + 2);
    board.ForceUpdateAll(rows, false);
    // Five rows less Omid and the spectator leave three. A player's key is made from his actor
    // number and a bot's from its name, which is why Dara's new nick made no second binding.
    EXPECT_EQ(board.Bindings().size(), 3u) << "the spectator has no row";
    EXPECT_EQ(board.Bindings().at("player:3").Row.Name, "Dara2");
    EXPECT_EQ(board.Bindings().at("bot:Bot Arash").GetScore(), 5);
    EXPECT_FALSE(board.Bindings().contains("player:4"));
    // The tables reach the bindings through pointers, so removing one must take it out of its
    // table too; only Sara is left in team 1's.
    board.RemoveUIBinding(board.Bindings().at("player:3"));
    EXPECT_EQ(board.TwoTeamScoreboards[0].Rows.size(), 1u);

    // Omid and Dara, dropped above, are in the list again and get rows again; the spectator still
    // has none, which makes four.
    board.ForceUpdateAll(Rows(), true);
    EXPECT_EQ(board.OneTeamScoreboard.Rows.size(), 4u) << "one table for all in a one-team mode";
    EXPECT_EQ(board.OneTeamScoreboard.Rows[0]->Row.Name, "Dara");
}

TEST(Scoreboard, TablesFollowTheModeJoinButtonsTheGameStateAndABlockHidesItAll) {
    zv_PlayerScoreboard board;
    std::vector<Team> joined;
    board.OnJoin = [&](Team team) { joined.push_back(team); };
    board.ForceUpdateAll(Rows(), false);
    // The join buttons need both a mode that lets players choose and a local player without a
    // team.
    board.PlayersChooseTeam = true;
    board.SetActiveByGameState(true);
    EXPECT_TRUE(board.TwoTeamScoreboards[0].Active && board.TwoTeamScoreboards[1].Active);
    EXPECT_FALSE(board.OneTeamScoreboard.Active);
    EXPECT_TRUE(board.TwoTeamScoreboards[1].JoinButtonShown) << "the player has no team yet";

    board.JoinPressed(Team::Team2);
    board.JoinPressed(Team::Team1);
    EXPECT_EQ(joined, std::vector<Team>{Team::Team2}) << "one join until the buttons are reset";
    // The lock held for both teams' buttons, and the press it refused was not kept: after the
    // reset only the new press adds a join.
    board.ResetJoinButtons();
    board.JoinPressed(Team::Team1);
    EXPECT_EQ(joined.size(), 2u);

    // An input only: the call after it works out the buttons again.
    board.LocalInTeam = true;
    board.SetActiveByGameState(true);
    EXPECT_FALSE(board.TwoTeamScoreboards[0].JoinButtonShown);
    board.JoinPressed(Team::Team1);
    EXPECT_EQ(joined.size(), 2u) << "a hidden button joins nothing";

    board.ForceUpdateAll(Rows(), true);
    board.SetActiveByTeamMode(false);
    EXPECT_TRUE(board.OneTeamScoreboard.Active);
    EXPECT_FALSE(board.TwoTeamScoreboards[0].Active);

    board.SetBlockScoreboards(true);
    EXPECT_FALSE(board.Active);
    EXPECT_FALSE(board.OneTeamScoreboard.Active) << "blocking hides it first";
    // The block outranks a request to show, so the board stays hidden until the block is lifted
    // and it is asked again.
    board.SetActive(true, true);
    EXPECT_FALSE(board.Active);
    board.SetBlockScoreboards(false);
    board.SetActive(true, false);
    EXPECT_TRUE(board.Active);
}

TEST(Scoreboard, APopUpMenuShowsTheOptionsItsTargetAllows) {
    zv_PlayerScoreboard board;
    std::string acted;
    // A permission left out means refused: Report is not for the local player, and neither option
    // is for a bot.
    board.popUpMenu.Options = {
        {.Title = "Profile", .AllowedForLocal = true},
        {.Title = "Report", .OnClick = [&](const ScoreboardRow& row) { acted = row.Name; }},
    };
    const auto rows = Rows();
    board.OnPlayerClicked(rows[1]);
    EXPECT_EQ(board.popUpMenu.ShownOptions(), (std::vector<std::string>{"Profile", "Report"}));
    EXPECT_TRUE(board.popUpMenu.Choose("Report"));
    EXPECT_EQ(acted, "Dara");
    EXPECT_FALSE(board.popUpMenu.Active) << "an option closes the menu";

    board.OnPlayerClicked(rows[0]);
    EXPECT_EQ(board.popUpMenu.ShownOptions(), std::vector<std::string>{"Profile"}) << "the local player";
    // Choose goes by the options shown for the current target, so Report is refused here though
    // the menu still lists it in Options.
    EXPECT_FALSE(board.popUpMenu.Choose("Report"));
    board.OnPlayerClicked(rows[3]);
    EXPECT_FALSE(board.popUpMenu.Active) << "a bot allows neither: the menu stays shut";
}

}  // namespace
}  // namespace pelmix::shooter::testing
