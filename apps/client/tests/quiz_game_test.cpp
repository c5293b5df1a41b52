// The quiz as two newcomers meet it: a room of History and Sports with five questions on a real server, by clicks.
#include <gmock/gmock.h>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"
#include "platform/files/files.h"

namespace pelmix {
namespace {

struct QuizGame : testing::Test {
    QuizGame() {
        sara.Click("tile:quiz/rooms");
        sara.Click("createRoom");
        sara.Click("chip1");
        sara.Click("chip6");
        sara.ClickAt("control1/slider", {0.99, 0.5});
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Click("seat0");
        nima.Click("tile:quiz/rooms");
        nima.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
        nima.Click("seat1");
        for (TestPlayer* player : {&sara, &nima}) player->Click("setReady");
        app.HurryUntil([&] { return sara.IsShown("quizTable") || sara.IsShown("start"); });
        if (!sara.IsShown("quizTable")) {
            // Twenty seats on the small phone: rows of five, and the start bar below the seats' scroll.
            sara.Resize(360, 640);
            sara.SavePicture("quiz-waiting-small");
            sara.Click("start");
        }
        for (TestPlayer* player : {&sara, &nima}) player->WaitFor("quizTable/option3");
    }

    static QVariant Table(TestPlayer& player, const char* property) {
        return player.Client.Games().TableOf("quiz")->Panel().property(property);
    }
    static QString Look(TestPlayer& player, int option) {
        return player.Property(QString("option%1").arg(option), "look").toString();
    }
    static int Marked(TestPlayer& player, const QString& look) {
        for (int option = 0; option < 4; ++option) {
            if (Look(player, option) == look) return option;
        }
        return -1;
    }
    static int Count(TestPlayer& player, const QString& look) {
        int count = 0;
        for (int option = 0; option < 4; ++option) count += Look(player, option) == look;
        return count;
    }
    void AwaitQuestion(int number) {
        for (TestPlayer* player : {&sara, &nima}) {
            TestApp::Await(
                [&] {
                    return Table(*player, "questionNumber").toInt() == number && Table(*player, "touchable").toBool();
                },
                "question " + std::to_string(number));
        }
    }
    bool AnswerShown(TestPlayer& player) { return Marked(player, "green") >= 0; }

    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
};

TEST_F(QuizGame, TwoPlayFiveQuestionsWithTheirLifelinesAndGoBackToTheRoom) {
    EXPECT_EQ(Table(sara, "questionsCount").toInt(), 5);
    AwaitQuestion(1);
    sara.SavePicture("quiz-game");
    sara.Resize(360, 640);
    sara.SavePicture("quiz-game-small");

    // Nima looks at the answer and chooses another; Sara's options take no second tap. Both chose: the answer at once.
    nima.Click("skip");
    TestApp::Await([&] { return Marked(nima, "yellow") >= 0; }, "the answer shown to Nima");
    EXPECT_EQ(Count(sara, "yellow"), 0) << "a skip is for its asker alone";
    const int answer = Marked(nima, "yellow");
    sara.Click("option0");
    TestApp::Await([&] { return Look(sara, 0) == "yellow"; }, "Sara's choice");
    EXPECT_FALSE(sara.CanClick("option1"));
    EXPECT_EQ(Look(sara, 0), "yellow");
    nima.Click(QString("option%1").arg((answer + 1) % 2));
    for (TestPlayer* player : {&sara, &nima}) TestApp::Await([&] { return AnswerShown(*player); }, "the answer");
    EXPECT_EQ(Marked(sara, "green"), answer);
    EXPECT_EQ(Look(nima, (answer + 1) % 2), "red");
    sara.SavePicture("quiz-answer-small");
    EXPECT_FALSE(nima.IsShown("skip"));
    app.Skip(2900ms);
    EXPECT_EQ(Table(sara, "questionNumber").toInt(), 1) << "the answer stays three seconds";
    app.Skip(100ms);
    AwaitQuestion(2);

    // Sara takes away two wrong options, sees the answer and chooses it.
    sara.Click("deleteTwo");
    TestApp::Await([&] { return Count(sara, "gray") >= 1; }, "options taken away");
    EXPECT_EQ(Count(nima, "gray"), 0);
    sara.SavePicture("quiz-deleted-small");
    sara.WaitForGone("deleteTwo");
    sara.Click("skip");
    TestApp::Await([&] { return Marked(sara, "yellow") >= 0; }, "the answer shown to Sara");
    const int shown = Marked(sara, "yellow");
    sara.Click(QString("option%1").arg(shown));
    // The reply to her choice no longer marks the answer for her alone.
    TestApp::Await([&] { return Count(sara, "gray") == 0 && Look(sara, shown) == "yellow"; }, "Sara's choice");
    EXPECT_FALSE(sara.IsShown("skip"));

    // Nima does not answer: the question runs its ten seconds.
    app.Skip(9s);
    EXPECT_FALSE(AnswerShown(sara));
    app.Skip(1s);
    for (TestPlayer* player : {&sara, &nima})
        TestApp::Await([&] { return AnswerShown(*player); }, "the answer after ten seconds");
    EXPECT_EQ(Marked(sara, "green"), Marked(nima, "green"));

    app.HurryUntil([&] { return sara.IsShown("endText") && nima.IsShown("endText"); });
    EXPECT_EQ(sara.TextOf("endText"), "برنده شدی");
    EXPECT_EQ(nima.TextOf("endText"), "باختی");
    sara.SavePicture("quiz-won-small");
    app.HurryUntil([&] { return !sara.IsShown("quizTable") && !nima.IsShown("quizTable"); });
    sara.WaitFor("Room/moderator");
}

}  // namespace
}  // namespace pelmix
