/*
 * Plays the code-breaker board in an offline client: states go in as the messages a server would
 * send, balls are clicked by item name, and the tests read back what is drawn and which guesses
 * leave. The fixture keeps one true game, which `Play` moves on through the real rules. `Send`
 * turns that game into a view and delivers it, so the board shows nothing of a `Play` until the
 * next `Send`.
 */
#include <gmock/gmock.h>

#include "games/puzzle/codebreaker/table/client_entry.h"
#include "games/puzzle/codebreaker/table/codebreaker_table.h"
#include "games/puzzle/codebreaker/views.h"
#include "platform/async/random.h"
#include "testing/client/offline_client.h"

namespace pelmix::codebreaker {
namespace {

const std::string Me = "1001";
const Code Secret = {"a", "b", "n", "z"};

struct CodeBreakerBoardTest : testing::Test {
    CodeBreakerBoardTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}});
    }

    void Send(const fekrbekr_Game& view) {
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = view});
    }
    void Send() { Send(PlayerView(game, Me)); }
    void Play(const std::string& player, const Code& guess) {
        // A refused guess would leave the turn where it was and throw off the plays after it, so
        // it fails at once.
        ASSERT_NE(ProcessMove(game, player, guess, random), Result::Refused);
    }
    std::vector<Code> Sent() {
        std::vector<Code> guesses;
        // What is taken is gone, so a second call returns only the guesses sent since the first.
        for (const Net_FekrBekrMove& m : app.TakeSent<Net_FekrBekrMove>()) {
            EXPECT_EQ(m.fekrbekr_Move.UserID, Me);
            EXPECT_EQ(m.fekrbekr_Move.RoomId, "555");
            // A move without colours is listed as an empty code, so that it still counts as
            // something sent.
            guesses.push_back(m.fekrbekr_Move.colors.value_or(Code{}));
        }
        return guesses;
    }
    QString Letter(const QString& ball) { return ui.Property(ball, "letter").toString(); }
    // Pins come in shuffled order, so they are counted over all four places rather than compared
    // place by place.
    int BlackPins(const QString& within) {
        int blacks = 0;
        for (int i = 0; i < CodeLength; ++i) blacks += ui.IsShown(within + QString("/pin:%1:B").arg(i));
        return blacks;
    }

    OfflineClient app{{ClientEntry()}};
    // The window is built on the client of `app`, so `app` must be declared before it.
    ClientWindow ui{app.Client};
    RoomRecord room;
    Random random{3};
    fekrbekr_Game game = NewGame(Me, "reza", "555", Secret);
};

TEST_F(CodeBreakerBoardTest, ComposesAGuessOfFourDifferentColoursAndSendsIt) {
    Send();
    ui.WaitFor("ring");
    EXPECT_FALSE(ui.IsShown("send"));
    // The second "g" is ignored because a colour is used once; p, s and k fill slots 1 to 3, and
    // "a" finds no free slot.
    for (const char* ball : {"palette:g", "palette:g", "palette:p", "palette:s", "palette:k", "palette:a"})
        ui.Click(ball);
    EXPECT_EQ(Letter("slot:0"), "g");
    EXPECT_EQ(Letter("slot:3"), "k");
    ASSERT_TRUE(ui.IsShown("send")) << "a fifth ball changes nothing";
    // Tapping a filled slot empties it. The next ball goes into that gap, not to the end: g _ s k
    // becomes g n s k.
    ui.Click("slot:1");
    EXPECT_FALSE(ui.IsShown("send"));
    ui.Click("palette:n");
    EXPECT_EQ(Letter("slot:1"), "n");
    ui.SavePicture("codebreaker-compose");
    ui.Click("send");
    EXPECT_THAT(Sent(), testing::ElementsAre(Code{"g", "n", "s", "k"}));
    EXPECT_FALSE(ui.IsShown("send"));
    ui.Click("palette:a");
    EXPECT_TRUE(Sent().empty()) << "nothing more until the next state";
}

TEST_F(CodeBreakerBoardTest, DrawsItsRowsAndTheOpponentsPinsOnly) {
    // Both players make the same three guesses, none of which is the code, so the game is still on
    // after row 2.
    for (const Code& guess : {Code{"b", "a", "n", "k"}, Code{"g", "p", "s", "k"}, Code{"a", "b", "n", "g"}}) {
        Play(Me, guess);
        Play("reza", guess);
    }
    // Only the first player has guessed in row 3, so the opponent's last pins are still those of
    // row 2.
    Play(Me, {"a", "b", "z", "n"});
    Send();
    ui.WaitFor("row:0");
    EXPECT_EQ(Letter("row:0/ball:0:0"), "b");
    EXPECT_EQ(Letter("row:3/ball:3:2"), "z");
    EXPECT_EQ(BlackPins("row:2"), 3);
    // The second player's pins of the last round.
    // The second player's pins of the last round: "a b n g" gives three black pins.
    EXPECT_EQ(BlackPins("opponentPins"), 3);
    ui.SavePicture("codebreaker-play");
    ui.Resize(360, 640);
    ui.SavePicture("codebreaker-play-small");
}

// A row that comes without its guess is cleared, not left with the balls of an earlier board.
TEST_F(CodeBreakerBoardTest, ARowWithoutItsGuessIsHidden) {
    Play(Me, {"g", "p", "s", "k"});
    Play("reza", {"g", "p", "s", "k"});
    Send();
    ui.WaitFor("row:0/ball:0:0");
    EXPECT_EQ(Letter("row:0/ball:0:0"), "g");
    fekrbekr_Game view = PlayerView(game, Me);
    // Only the colours are taken out; the row's pins stay in the record, and the board must hide
    // them as well.
    view.player1_houses[0].color.reset();
    Send(view);
    EXPECT_EQ(Letter("row:0/ball:0:0"), "");
    EXPECT_FALSE(ui.IsShown("row:0/pin:0:N"));
}

TEST_F(CodeBreakerBoardTest, TheEndRevealsTheCodeAndNamesTheWinner) {
    // The winner is shown by the name in the room record, not by the id "1001" that the game
    // holds.
    const struct {
        const char* Name;
        Code Mine, His;
        std::string Text;
    } cases[] = {{"won", Secret, {"g", "p", "s", "k"}, "  بازیکن سارا برنده شد"}, {"drawn", Secret, Secret, "مساوی"}};
    for (const auto& [name, mine, his, text] : cases) {
        // A fresh game is sent first, so the second case starts from a board in play and not from
        // the first one's result.
        game = NewGame(Me, "reza", "555", Secret);
        Send();
        Play(Me, mine);
        Play("reza", his);
        Send();
        ui.WaitFor("result");
        EXPECT_EQ(ui.Property("resultText", "text").toString().toStdString(), text) << name;
        EXPECT_EQ(Letter("code:2"), "n") << name;
        ui.SavePicture(QString("codebreaker-end-") + name);
    }
    ui.Resize(360, 640);
    ui.SavePicture("codebreaker-end-small");
}

TEST_F(CodeBreakerBoardTest, ASpectatorFollowsTheFirstPlayerAndCannotGuess) {
    // The client's own user becomes a spectator, and the game is played by "ali" and "reza", so he
    // has no seat in it.
    room.users[0].IsSpectator = true;
    game = NewGame("ali", "reza", "555", Secret);
    Play("ali", {"g", "p", "s", "k"});
    // This closes round 0, and only then does `SpectatorView` leave its guesses in.
    Play("reza", {"a", "n", "b", "k"});
    Send(SpectatorView(game));
    ui.WaitFor("watching");
    EXPECT_EQ(Letter("row:0/ball:0:0"), "g");
    EXPECT_FALSE(ui.IsShown("palette:a"));
    EXPECT_FALSE(ui.IsShown("slot:0"));
    ui.SavePicture("codebreaker-spectator");
    EXPECT_TRUE(Sent().empty());
}

// A spectator who comes in 40 s into the turn sees 20 s on the ring, not the whole minute.
TEST_F(CodeBreakerBoardTest, TheTimeLeftOfTheTurnSetsTheRingOfOneWhoComesIn) {
    room.users[0].IsSpectator = true;
    game = NewGame("ali", "reza", "555", Secret);
    Send(SpectatorView(game));
    ui.WaitFor("ring");
    const auto have = [&] { return ui.Property("ring", "have_time").toDouble(); };
    // The state alone carries no time, so the ring starts from the full minute.
    EXPECT_NEAR(have(), 60, 1);
    const auto tell = [&](const std::string& nobat, float seconds) {
        app.Receive(
            Net_RoomOrGameData{.Type = 1,
                               .RoomData = room,
                               .GameData = fekrbekr_TurnLeft{.RoomId = "555", .nobat = nobat, .SecondsLeft = seconds}});
    };
    tell("ali", 20);
    EXPECT_NEAR(have(), 20, 1);
    // The board shows ali's turn, so a message about reza's must leave the ring at 20 and not set
    // it to 50.
    tell("reza", 50);
    EXPECT_NEAR(have(), 20, 1) << "a turn that the board does not show changes nothing";
    ui.SavePicture("codebreaker-spectator-late");
}

// Tapping balls changes the table, but not the time left: the ring goes on counting down.
TEST_F(CodeBreakerBoardTest, TheRingKeepsCountingWhileTheGuessIsComposed) {
    Send();
    ui.WaitFor("ring");
    app.Receive(Net_RoomOrGameData{
        .Type = 1, .RoomData = room, .GameData = fekrbekr_TurnLeft{.RoomId = "555", .nobat = Me, .SecondsLeft = 20}});
    const auto have = [&] { return ui.Property("ring", "have_time").toDouble(); };
    // The ring has to fall below 19 first: had a tap set it back to 20 or 60, the check against
    // 19.2 would fail.
    ASSERT_TRUE(WaitUntil([&] { return have() < 19; })) << "the ring counts down";
    for (const char* ball : {"palette:g", "palette:p"}) ui.Click(ball);
    EXPECT_LT(have(), 19.2) << "a tap does not wind the ring back";
}

}  // namespace
}  // namespace pelmix::codebreaker
