// Hokm as a newcomer meets it: a quick match against robots on a real server, played by clicks.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <set>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"

namespace pelmix {
namespace {

// Step skips this much time for each move that isn't Sara's.
constexpr Duration RobotPause = 2s;

struct HokmGame : testing::Test {
    HokmGame() {
        sara->Click("quickMatch:hokm/start");
        sara->Click("quickMatch/start");
        app.HurryUntil([&] { return sara->IsShown("hokmTable"); });
    }

    QVariant Table(const char* property) { return sara->Client.Games().TableOf("hokm")->Panel().property(property); }

    // Keeps only the children named "card:", as object names in sorted order, so two hands compare
    // equal whatever order the cards are drawn in.
    std::set<QString> Hand() const {
        std::set<QString> cards;
        for (const QQuickItem* item : sara->WaitFor("hand").childItems()) {
            if (item->objectName().startsWith("card:")) cards.insert(item->objectName());
        }
        return cards;
    }

    // Picks the first playable card by name, not by place in the hand; empty when none is
    // playable.
    QString PlayableCard() const {
        for (const QString& card : Hand()) {
            if (sara->Property("hand/" + card, "playable").toBool()) return card;
        }
        return {};
    }

    // Makes Sara's move, or skips the pause before somebody else's, and waits for the table's answer.
    void Step() {
        // Read before acting, so an answer that comes during the click still counts as a change.
        const QVariant before = Table("turn");
        if (Table("choosingTrump").toBool()) {
            sara->Click("selecthokm/del");
        } else if (Table("myTurn").toBool()) {
            sara->Click("hand/" + PlayableCard());
            ++cardsClicked;
        } else {
            app.Skip(RobotPause);
        }
        // A throw ends the whole test; an ASSERT here would only return from Step, and the
        // callers' loops would go on.
        if (!WaitUntil([&] { return Table("turn") != before; })) throw std::runtime_error("The game stands still");
    }

    TestApp app;
    // A pointer, because reopening the client gives another TestPlayer to play on with.
    TestPlayer* sara = &app.Join("سارا");
    int cardsClicked = 0;
};

TEST_F(HokmGame, IsPlayedToItsEndAndReturnsToTheRoom) {
    std::set<std::string> heard;
    const Subscription listening =
        sara->Client.Events.SoundRequested.Subscribe([&](const std::string& name) { heard.insert(name); });
    // Each name is struck off once it is seen shown between two steps; whatever is left at the end
    // was never seen.
    std::set<QString> unseen{"seat3/name", "crown", "turnBar", "marker", "revealed"};
    bool pictured = false;
    while (!sara->IsShown("notice/=دس خوش") && !sara->IsShown("notice/=شما باختی")) {
        std::erase_if(unseen, [&](const QString& item) { return sara->IsShown(item); });
        if (!pictured && cardsClicked >= 2 && Table("myTurn").toBool() &&
            !sara->Property("place3", "card").toString().isEmpty()) {
            sara->SavePicture("hokm-game");
            pictured = true;
        }
        Step();
    }
    sara->SavePicture("hokm-end");

    EXPECT_THAT(unseen, testing::IsEmpty());
    EXPECT_THAT(heard, testing::IsSupersetOf({"deal", "card", "turn"}));
    EXPECT_GE(cardsClicked, 7);
    // Either team may win, so the larger total is the one that must reach the goal.
    EXPECT_GE(std::max(Table("myTeamKol").toInt(), Table("harifTeamKol").toInt()), Table("pointsToWin").toInt());
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("hokmTable"); });
}

TEST_F(HokmGame, AClientClosedMidGameComesBackToItsHand) {
    while (cardsClicked < 3 || !Table("myTurn").toBool()) Step();
    // The loop stops on her turn with exactly three cards clicked, so her next click is the
    // fourth.
    const std::set<QString> hand = Hand();
    const auto markers = sara->FindAll("marker").size();

    app.Close(*sara);
    // Hand, Table and Step all go through this pointer, so it must be set again before any of them
    // is used.
    sara = &app.Open("سارا");
    sara->WaitFor("hokmTable/crown");
    EXPECT_EQ(Hand(), hand);
    EXPECT_EQ(sara->FindAll("marker").size(), markers);
    while (cardsClicked < 4) Step();
    EXPECT_LT(Hand().size(), hand.size());
}

}  // namespace
}  // namespace pelmix
