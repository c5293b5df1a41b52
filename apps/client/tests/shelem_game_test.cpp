// Shelem as a newcomer meets it: a quick start against three robots on a real server, played by clicks to the end.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <set>

#include "client/core/game_hand_off.h"
#include "testing/app/test_app.h"

namespace pelmix {
namespace {

constexpr Duration RobotPause = 2s;

struct ShelemGame : testing::Test {
    ShelemGame() {
        sara->Click("tile:shelem");
        sara->Click("menu/=شروع بازی");
        app.HurryUntil([&] { return sara->IsShown("shelemTable"); });
    }

    QVariant Table(const char* property) { return sara->Client.Games().TableOf("shelem")->Panel().property(property); }

    std::vector<QString> Cards(const QString& of, const QString& prefix) const {
        std::vector<QString> cards;
        for (const QQuickItem* item : sara->WaitFor(of).childItems())
            if (item->objectName().startsWith(prefix) && item->isVisible()) cards.push_back(item->objectName());
        return cards;
    }
    std::vector<QString> Hand() const { return Cards("hand", "card:"); }
    QString PlayableCard() const {
        for (const QString& card : Hand())
            if (sara->Property("hand/" + card, "playable").toBool()) return card;
        return {};
    }
    // Pictures of the table at both sizes, once each.
    void Picture(const std::string& name) {
        if (!pictured.insert(name).second) return;
        sara->SavePicture(QString::fromStdString(name));
        sara->Resize(360, 640);
        sara->SavePicture(QString::fromStdString(name + "-small"));
        sara->Resize(405, 810);
    }

    // Sara bids shelem whenever she may, so that she holds the widow and discards; otherwise she plays a legal card,
    // or the robots are given their pause.
    void Step() {
        const QVariant before = Table("turn");
        if (Table("bidding").toBool()) {
            biddingHands.push_back(static_cast<int>(Hand().size()));
            if (Table("doubleOffer").toBool()) {
                sara->Click("bidSheet/pass");
            } else {
                Picture("shelem-app-bid");
                sara->Click("bidSheet/shelem");
                sara->Click("bidSheet/submit");
            }
        } else if (Table("discarding").toBool()) {
            discardingHand = static_cast<int>(Hand().size());
            const std::vector<QString> hand = Hand();
            for (int i = 0; i < 4; ++i) {
                if (i == 2) Picture("shelem-app-discard");
                sara->Click("hand/" + hand[i]);
            }
        } else if (Table("myTurn").toBool()) {
            if (Cards("flying", "flying:trick:").size() >= 2) Picture("shelem-app-play");
            sara->Click("hand/" + PlayableCard());
            ++cardsClicked;
        } else {
            app.Skip(RobotPause);
        }
        app.HurryUntil([&] { return Table("turn") != before || Table("resultShown").toBool(); });
    }

    TestApp app;
    TestPlayer* sara = &app.Join("سارا");
    std::set<std::string> pictured;
    std::vector<int> biddingHands;
    int discardingHand = 0;
    int cardsClicked = 0;
};

TEST_F(ShelemGame, IsBidPlayedAndScoredToItsEndAndReturnsToTheRoom) {
    std::set<QString> unseen{"seat1/name", "crown", "turnBar", "flying:trick:", "contract"};
    while (!Table("resultShown").toBool()) {
        std::erase_if(unseen, [&](const QString& item) {
            return item.startsWith("flying:") ? !Cards("flying", item).empty() : sara->IsShown(item);
        });
        if (Table("scoreboardOpen").toBool()) {
            Picture("shelem-app-scoreboard");
            sara->Click("scoreboard/closeScoreboard");
        }
        Step();
    }
    sara->WaitFor("scoreboard/result");
    Picture("shelem-app-result");

    EXPECT_THAT(unseen, testing::IsEmpty());
    ASSERT_FALSE(biddingHands.empty());
    EXPECT_EQ(biddingHands.front(), 12) << "twelve cards each";
    EXPECT_EQ(discardingHand, 16) << "the hakem holds the widow";
    EXPECT_GE(cardsClicked, 12);
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("shelemTable"); });
}

}  // namespace
}  // namespace pelmix
