/*
 * Plays the server's part for a quiz table in an offline client window: a test edits one quiz
 * record, sends it whole and reads the colours, texts and buttons off the window. Taps go the
 * other way and come back as request numbers. The room and the record live through the whole test,
 * so what one step sets stays set in the next until the test changes it.
 */
#include <gmock/gmock.h>

#include "games/quiz/table/client_entry.h"
#include "games/quiz/table/quiz_table.h"
#include "testing/client/offline_client.h"

namespace pelmix::quiz {
namespace {

using testing::ElementsAre;

const std::string Me = "1001";

struct QuizTableTest : testing::Test {
    QuizTableTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}, {"nima", "نیما"}});
        // A quiz player's Name holds the user id, not the name shown. Both lists keep one order,
        // so index 0 is Me in each.
        for (const SessionUser& user : room.users) game.Players.push_back({.Name = user.Profile.UserId});
        game.RoomID = "555";
        game.QuestionsCount = 10;
        game.ActiveQuestionNumber = 1;
        game.QuestionText = "بلندترین کوه ایران کدام است؟";
        game.Options = Array<Text>{"دماوند", "سبلان", "خالی", "خالی"};
        game.NewTime = game.FirstSend = game.CanGetAnswer = true;
    }

    // NewTime and FirstSend are lowered once they have gone out, so the next call updates the same
    // question. A test that wants a new question raises NewTime again.
    void Send() {
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = Net_QuizGameData{.QuizGame = game}});
        game.NewTime = game.FirstSend = false;
    }
    // Takes the requests out of the client, so a second call returns only what was tapped since
    // the first.
    std::vector<int> Sent() {
        std::vector<int> requests;
        for (const auto& m : app.TakeSent<Net_QuizGameData>()) {
            EXPECT_EQ(m.quizGameClientSendedInfo->Name, Me);
            EXPECT_EQ(m.quizGameClientSendedInfo->RoomId, "555");
            requests.push_back(m.quizGameClientSendedInfo->RequestID);
        }
        return requests;
    }
    QString Look(int option) { return ui.Property(QString("option%1").arg(option), "look").toString(); }

    // The window is built on app.Client, so app must be declared first; it is then also destroyed
    // last.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    QuizGame game;
};

TEST_F(QuizTableTest, TheOptionsAndLifelinesSendTheirRequestsAndTheColoursFollowTheRecords) {
    Send();
    ui.WaitFor("option3");
    EXPECT_EQ(ui.TextOf("questionText"), "بلندترین کوه ایران کدام است؟");
    ui.Click("option1");
    ui.Click("deleteTwo");
    ui.Click("skip");
    EXPECT_THAT(Sent(), ElementsAre(1, DeleteTwoRequest, SkipRequest));

    // Only this player's reply greys the removed ones.
    game.Players[0].DeleteOption = 0;
    game.DeleteTwoOptions = true;
    game.DeletedOptions = {1};
    Send();
    EXPECT_EQ(Look(1), "gray");
    EXPECT_EQ(Look(0), "white");
    EXPECT_FALSE(ui.IsShown("deleteTwo"));
    // With the removal gone from the record, option 1 turns from gray to yellow as her choice.
    game.DeleteTwoOptions = false;
    game.DeletedOptions.clear();
    game.Players[0].PlayerSelectedID = 1;
    Send();
    EXPECT_EQ(Look(1), "yellow");
    ui.SavePicture("quiz-chosen");
    ui.Resize(360, 640);
    ui.SavePicture("quiz-chosen-small");

    // She chose 1 and the answer is 0, so 0 is green, her own 1 is red and the untouched 2 is
    // gray.
    game.AnswerSended = true;
    game.CanGetAnswer = false;
    game.Answer = 0;
    game.Players[0].CorrectAnswers = {false};
    game.Players[1].CorrectAnswers = {true};
    Send();
    EXPECT_EQ(Look(0), "green");
    EXPECT_EQ(Look(1), "red");
    EXPECT_EQ(Look(2), "gray");
    EXPECT_EQ(ui.Property("option0", "enabled"), false);
    ui.SavePicture("quiz-answer-small");
}

// The rules take one answer a question: once she has tapped one, before her answer comes back or after, the options
// take no tap, and the next question takes her tap again.
TEST_F(QuizTableTest, AnOptionIsSentOnceAQuestion) {
    Send();
    ui.Click("option1");
    // No record has come back yet, so the table itself has to remember the tap.
    EXPECT_FALSE(ui.CanClick("option2"));
    EXPECT_THAT(Sent(), ElementsAre(1));
    game.Players[0].PlayerSelectedID = 1;
    Send();
    EXPECT_FALSE(ui.CanClick("option0"));
    EXPECT_EQ(Look(1), "yellow");
    EXPECT_EQ(Look(0), "white");
    ui.Click("deleteTwo");
    EXPECT_THAT(Sent(), ElementsAre(DeleteTwoRequest)) << "a lifeline still goes";

    // The next question: her choice goes back to -1, the number moves on, and NewTime is raised
    // again because Send lowered it.
    game.Players[0].PlayerSelectedID = -1;
    game.ActiveQuestionNumber = 2;
    game.NewTime = true;
    Send();
    ui.Click("option3");
    EXPECT_THAT(Sent(), ElementsAre(3));
}

TEST_F(QuizTableTest, ASkipMarksTheAnswerAndASpectatorCannotTouch) {
    game.Players[0].Skip = 0;
    game.Skip = true;
    // The skip gives the answer in AnswerID while PlayerSelectedID stays untouched, so the yellow
    // comes from the skip and not from a choice.
    game.AnswerID = 1;
    Send();
    EXPECT_EQ(Look(1), "yellow");
    EXPECT_EQ(Look(0), "gray");
    EXPECT_FALSE(ui.IsShown("skip"));

    room.users[0].IsSpectator = true;
    // A spectator has no entry among the quiz players, so the table must draw without finding its
    // own user there.
    std::erase_if(game.Players, [](const QuizGamePlayer& p) { return p.Name == Me; });
    game.NewTime = true;
    Send();
    ui.WaitFor("watching");
    EXPECT_EQ(ui.Property("option0", "enabled"), false);
    EXPECT_FALSE(ui.IsShown("deleteTwo"));
}

TEST_F(QuizTableTest, BackAsksWhetherToLeaveTheGame) {
    Send();
    EXPECT_TRUE(app.LeavesByBack(ui));
}

TEST_F(QuizTableTest, TheEndSaysWhoWon) {
    struct Case {
        std::vector<std::string> Winners;
        bool Spectator;
        std::string Text;
    };
    // In order: she is among the winners, she is not, a spectator reads the winner's shown name
    // (for the id "reza"), and a spectator sees a game without winners. All four go to one window,
    // so each record has to replace the text before it.
    const Case cases[] = {{{Me, "reza"}, false, "برنده شدی"},
                          {{"reza"}, false, "باختی"},
                          {{"reza"}, true, "برنده: رضا"},
                          {{}, true, "بازی تمام شد"}};
    for (const Case& c : cases) {
        room.users[0].IsSpectator = c.Spectator;
        game.EndGame = true;
        game.WinPlayerName = c.Winners;
        Send();
        ui.WaitFor("endText");
        EXPECT_EQ(ui.TextOf("endText"), c.Text);
        EXPECT_EQ(app.Notice(), "") << "the panel alone says it";
    }
    EXPECT_THAT(ui.TextOf("scores"), testing::HasSubstr("رضا: "));
    ui.SavePicture("quiz-end");
}

TEST_F(QuizTableTest, TwentyPlayersWithThirtyLightsScroll) {
    game.QuestionsCount = 30;
    room.users.resize(1);
    game.Players.resize(1);
    for (int n = 1; n < 20; ++n) {
        const std::string id = "p" + std::to_string(n);
        SessionUser& user = room.users.emplace_back();
        user.Profile.UserId = id;
        user.Profile.Name = "بازیکن " + std::to_string(n);
        // Player n gets n % 12 lights, green for even n and red for odd: p10 has ten green, p11
        // eleven red, p12 none.
        game.Players.push_back({.Name = id, .CorrectAnswers = std::vector<bool>(n % 12, n % 2 == 0)});
    }
    game.Players[0].CorrectAnswers = {true, true, false};
    Send();
    // With ten right answers p10 has the most, so the row waited for belongs at the top of the
    // list.
    ui.WaitFor("players/player:p10");
    ui.SavePicture("quiz-twenty");
    ui.Resize(360, 640);
    ui.SavePicture("quiz-twenty-small");
}

}  // namespace
}  // namespace pelmix::quiz
