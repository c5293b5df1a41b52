/*
 * Drives the photo table in an offline client, with the rules run inside the test in place of a
 * server. Each test changes `game`, sends the player's view of it, then reads what the window
 * shows or which picks the table sent. A change to `game` does not reach the window before Send.
 */
#include <gmock/gmock.h>

#include "games/memory/photo/table/client_entry.h"
#include "games/memory/photo/table/photo_table.h"
#include "games/memory/photo/views.h"
#include "platform/async/random.h"
#include "testing/client/offline_client.h"

namespace pelmix::photo {
namespace {

const std::string Me = "1001";

// The logged-in player is second in the list, so he sits near and the opponent moves first. The
// fixed seed gives the same deal on each run.
struct PhotoBoardTest : testing::Test {
    PhotoBoardTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{"reza", "رضا"}, {Me, "سارا"}});
        Random random(5);
        game = NewGame({"reza", Me}, 30, "555", random);
    }

    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = PlayerView(game)}); }
    // Turns the card at `index` as the server would.
    void Turn(int index, const std::string& mover) {
        // The kind of pick follows from the game's own Select1. A question mark is enough as a
        // name, because TurnCard only asks that it is not empty.
        const bool first = game.State.Select1.empty();
        ASSERT_NE(
            TurnCard(game,
                     {.RoomId = "555", .index = index, .Select1 = "?", .Select2 = first ? "" : "?", .Player = mover},
                     mover),
            Pick::Refused);
        Send();
    }
    int PartnerOf(int index) {
        for (const PhotoHide& card : game.State.PhotoHide) {
            if (card.index != index && card.Name == game.State.PhotoHide[index].Name) return card.index;
        }
        return -1;
    }
    // Skips cards that are up, so what it returns can be picked next and cannot pair with the card
    // at `index`.
    int OtherPicture(int index) {
        for (const PhotoHide& card : game.State.PhotoHide) {
            if (card.Show == 0 && card.Name != game.State.PhotoHide[index].Name) return card.index;
        }
        return -1;
    }
    static QString CardName(int index) { return "grid/card:" + QString::number(index); }
    QString Picture(int index) { return ui.Property(CardName(index), "picture").toString(); }
    // Takes the picks out of the client, so a later call gives only those sent since. The test
    // below relies on this when it expects `b` alone.
    std::vector<int> SentIndexes() {
        std::vector<int> indexes;
        for (const Net_PlayPhotoGame& pick : app.TakeSent<Net_PlayPhotoGame>()) indexes.push_back(pick.index);
        return indexes;
    }

    // Declared before the window, which is built on its client; members are made in this order.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    PairsGame game;
};

TEST_F(PhotoBoardTest, FacesShowOnlyWhenTurnedAndOnlyTheMoverMayPick) {
    Send();
    ui.WaitFor("grid/card:29");
    EXPECT_EQ(Picture(0), "");
    ui.Click("grid/card:0");
    EXPECT_TRUE(SentIndexes().empty()) << "not his turn";

    // The opponent finds a pair and keeps the turn, then misses.
    const int pair = PartnerOf(0);
    Turn(0, "reza");
    EXPECT_EQ(Picture(0), PictureFile(game.State.PhotoHide[0].Name));
    Turn(pair, "reza");
    ui.WaitFor("feedback");
    // Judges by hand, as the server does after a second pick.
    ASSERT_EQ(Judge(game), Judgment::Match);
    Send();
    // The card at `b` differs from the one at `a` and both are face down, so the next two turns
    // are sure to miss.
    const int a = OtherPicture(0), b = OtherPicture(a);
    Turn(a, "reza");
    Turn(b, "reza");
    EXPECT_EQ(ui.TextOf("feedback"), "جفت نشد");
    ASSERT_EQ(Judge(game), Judgment::Mismatch);
    Send();
    // The player whose turn begins sees the two a little longer than others: 0.6 s.
    app.Loop.Advance(550ms);
    EXPECT_NE(Picture(a), "");
    ui.SavePicture("photo-mismatch");
    // 550 and 100 make 650 ms, just past the 600 ms that the mover's cards stay up.
    app.Loop.Advance(100ms);
    EXPECT_EQ(Picture(a), "");
    EXPECT_EQ(Picture(b), "");
    EXPECT_NE(Picture(pair), "") << "a found pair stays up";
    EXPECT_EQ(ui.TextOf("far/pairs"), "۱ جفت");

    // Three taps but one pick: the found card is on view, `a` is sent, and `b` is held back
    // because no state has answered yet.
    ui.Click(CardName(pair));
    ui.Click(CardName(a));
    ui.Click(CardName(b));
    EXPECT_THAT(SentIndexes(), testing::ElementsAre(a)) << "a found card is not picked, nor a second before the state";
    // The state that comes with this turn clears the wait, so the same tap on `b` now goes out.
    Turn(a, Me);
    ui.Click(CardName(b));
    EXPECT_THAT(SentIndexes(), testing::ElementsAre(b));
    ui.SavePicture("photo-table");
    ui.Resize(360, 640);
    ui.SavePicture("photo-table-small");
}

TEST_F(PhotoBoardTest, OnlyTheMoversClockRunsAndTheEndIsAnnounced) {
    Send();
    ui.WaitFor("grid/card:0");
    EXPECT_EQ(ui.Property("far", "toMove"), true);
    EXPECT_EQ(ui.Property("near", "toMove"), false);
    // Thirty cards at 3 seconds each.
    EXPECT_EQ(ui.TextOf("near/seconds"), "۹۰");
    // The half second checks the rounding: 41.5 is shown as 42.
    game.State.TimerP1 = 41.5;
    Send();
    EXPECT_EQ(ui.TextOf("far/seconds"), "۴۲");

    // Both clocks still have time left, so the notice is the bare result.
    Finish(game, {.Winner = Me, .Loser = "reza"});
    Send();
    for (int i = 0; i < 30; ++i) EXPECT_NE(Picture(i), "") << i;
    ui.WaitFor("=You Win");

    // Lost on his clock, he is told so.
    game.State.TimerP2 = 0;
    // The logged-in player is second, so TimerP2 is the near clock, and at zero it adds the second
    // line to the notice.
    Finish(game, {.Winner = "reza", .Loser = Me});
    Send();
    EXPECT_EQ(app.Notice(), "You Lost\nوقت شما تمام شد");
}

TEST_F(PhotoBoardTest, TwentyCardsLieFourByFive) {
    Random random(2);
    game = NewGame({"reza", Me}, 20, "555", random);
    // The logged-in player becomes a spectator, and a copy of the first user under a new id takes
    // the second seat.
    room.users[1].IsSpectator = true;
    room.users.push_back(room.users[0]);
    room.users.back().Profile.UserId = "mina";
    room.users.back().Profile.Name = "مینا";
    // The deal above named the logged-in player, so the list is written again to match the room.
    game.State.GamerList = {"reza", "mina"};
    game.State.Nobat = "reza";
    Send();
    ui.WaitFor("watching");
    EXPECT_EQ(ui.Property("grid", "columns"), 4);
    ui.Click("grid/card:0");
    EXPECT_TRUE(SentIndexes().empty()) << "a spectator picks nothing";
    ui.SavePicture("photo-twenty");
    ui.Resize(360, 640);
    ui.SavePicture("photo-twenty-small");
}

}  // namespace
}  // namespace pelmix::photo
