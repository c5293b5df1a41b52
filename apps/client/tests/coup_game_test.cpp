// Coup as new players meet it: a room made, filled with robots and started by clicks on a real server, then played
// by clicks to its end.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <set>

#include "client/core/game_hand_off.h"
#include "testing/app/test_app.h"

namespace pelmix {
namespace {

// Clear of the server's spacing of one request a player every half second.
constexpr Duration Spacing = 600ms;

struct CoupGame : testing::Test {
    // Sara makes a Coup room and sits; the others find it, sit and get ready; Sara adds `robots` and starts.
    void StartRoom(std::vector<TestPlayer*> players, int robots = 0) {
        people = players;
        TestPlayer& sara = *people.front();
        for (TestPlayer* player : people) player->Click("tile:coup/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Click("seat0");
        const QString row = "room:" + ToQt(sara.App.Lobby.Room.RoomId());
        for (int seat = 1; seat < std::ssize(people); ++seat) {
            people[seat]->Click(row);
            people[seat]->Click("seat" + QString::number(seat));
            sara.WaitFor("seat" + QString::number(seat) + "/name");
        }
        for (int robot = 0; robot < robots; ++robot) {
            const QString seat = "seat" + QString::number(people.size() + robot);
            sara.Click(seat);
            sara.Click("question/yes");
            sara.WaitFor(seat + "/name");
        }
        for (TestPlayer* player : people) player->Click("setReady");
        sara.Click("start");
        for (TestPlayer* player : people) app.Await([&] { return player->IsShown("coupTable"); }, "the table");
        for (TestPlayer* player : people) app.Await([&] { return Cards(*player).size() == 2; }, "the deal");
    }

    static QVariant Table(const TestPlayer& player, const char* property) {
        return player.Client.Games().TableOf("coup")->Panel().property(property);
    }
    static QStringList Cards(const TestPlayer& player) { return Table(player, "myCards").toStringList(); }

    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
    std::vector<TestPlayer*> people;
};

TEST_F(CoupGame, TwoPeopleAndTwoRobotsPlayToTheEnd) {
    StartRoom({&sara, &nima}, 2);
    int clicks = 0;
    bool someoneOut = false;
    bool pictured = false;
    const auto clickable = [&](TestPlayer* player) -> const char* {
        if (player->IsShown("ending")) return nullptr;
        for (const char* button : {"choice/card:0", "choice/slot:0", "choice/seen", "do:Encome", "do:Confirm"}) {
            if (player->CanClick(button)) return button;
        }
        return nullptr;
    };
    // The people take income and let everything pass; what they owe is chosen by click or left to the timer.
    std::set<TestPlayer*> sawTheEnd;
    for (int step = 0; sawTheEnd.size() < people.size(); ++step) {
        someoneOut = someoneOut || !sara.FindAll("out").isEmpty();
        for (TestPlayer* player : people) {
            if (player->IsShown("ending")) {
                sawTheEnd.insert(player);
                if (player == &sara && !std::exchange(pictured, true)) sara.SavePicture("coup-game-end");
            }
        }
        // The menu takes a moment to rise.
        if (WaitUntil([&] { return clickable(&sara) || clickable(&nima); }, 400ms)) {
            TestPlayer* player = &sara;
            const char* button = clickable(player);
            if (!button) button = clickable(player = &nima);
            if (button) {
                player->Click(button);
                ++clicks;
                // The answer takes the button away before anybody looks again.
                (void)WaitUntil([&] { return !player->CanClick(button); }, 3s);
            }
        } else {
            app.Skip(1s);
        }
        app.Skip(Spacing);
        if (step == 1000) {
            sara.SavePicture("coup-game-stuck");
            FAIL() << "the game never ends: " << Table(sara, "caption").toString().toStdString();
        }
    }
    EXPECT_TRUE(someoneOut);
    EXPECT_GT(clicks, 3);
    app.HurryUntil([&] { return sara.IsShown("Room") && !sara.IsShown("coupTable"); });
}

}  // namespace
}  // namespace pelmix
