// Coup as new players meet it: a room made, filled with robots and started by clicks on a real server, then played
// by clicks to its end.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <set>
#include <stdexcept>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"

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
        sara.Sit(0);
        const QString row = "room:" + ToQt(sara.App.Lobby.Room.RoomId());
        for (int seat = 1; seat < std::ssize(people); ++seat) {
            people[seat]->Click(row);
            people[seat]->Sit(seat);
        }
        for (int robot = 0; robot < robots; ++robot) sara.SeatRobot(int(people.size()) + robot);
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
            // A wait that times out may take the button away between the look and the click.
            if (button && player->CanClick(button)) {
                try {
                    player->Click(button);
                    ++clicks;
                } catch (const std::runtime_error&) {
                    if (player->CanClick(button)) throw;
                }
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

// Three people, no robots: income passes the turn 5 s later; a Tax is challenged and settled by what the claimer holds.
TEST_F(CoupGame, ThreePeopleTakeIncomeAndSettleAChallengedTax) {
    TestPlayer& mina = app.Join("مینا");
    StartRoom({&sara, &nima, &mina});
    for (TestPlayer* player : people) EXPECT_EQ(Cards(*player).size(), 2);
    const auto holder = [&]() -> TestPlayer* {
        for (TestPlayer* player : people) {
            if (Table(*player, "myTurn").toBool()) return player;
        }
        return nullptr;
    };
    const auto coins = [&](TestPlayer* player) { return Table(*player, "myCoins").toInt(); };

    app.Await([&] { return holder() && holder()->CanClick("do:Encome"); }, "the first turn");
    TestPlayer* first = holder();
    const int before = coins(first);
    const Duration clicked = app.Server.Time().Now();
    first->Click("do:Encome");
    app.Await([&] { return coins(first) == before + 1; }, "the income");
    app.Await([&] { return holder() && holder() != first && holder()->CanClick("do:Tax"); }, "the next turn");
    EXPECT_GE(app.Server.Time().Now() - clicked, 4500ms) << "the next turn comes 5 s after the income";

    TestPlayer* claimer = holder();
    TestPlayer* challenger = nullptr;
    for (TestPlayer* player : people) {
        if (player != first && player != claimer) challenger = player;
    }
    const bool holdsD = Cards(*claimer).contains("D");
    const int claimerCoins = coins(claimer);
    claimer->Click("do:Tax");
    app.Await([&] { return challenger->CanClick("do:Challenge"); }, "the challenge button");
    challenger->Click("do:Challenge");
    TestPlayer* loser = holdsD ? challenger : claimer;
    app.Await([&] { return loser->CanClick("choice/card:0"); }, "the card the loser gives up");
    sara.SavePicture("coup-three-challenge");
    loser->Click("choice/card:0");
    app.Await([&] { return Cards(*loser).size() == 1; }, "the lost card");
    if (holdsD) {
        app.Await([&] { return coins(claimer) == claimerCoins + 3; }, "the proven tax");
        EXPECT_EQ(Cards(*claimer).size(), 2) << "the shown card is replaced";
    } else {
        EXPECT_EQ(coins(claimer), claimerCoins) << "a refuted tax pays nothing";
    }
}

}  // namespace
}  // namespace pelmix
