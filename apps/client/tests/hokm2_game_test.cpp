// Two-player Hokm as a newcomer meets it: a room of her own with a robot on a real server, played by clicks.
#include <gmock/gmock.h>

#include <set>

#include "apps/testbed/table_views.h"
#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"

namespace pelmix {
namespace {

struct Hokm2Game : testing::Test {
    Hokm2Game() {
        sara->Click("tile:hokm2n/rooms");
        sara->Click("createRoom");
        sara->Click("confirm");
        sara->WaitFor("user:" + ToQt(sara->Id()));
        sara->Sit(0);
        sara->SeatRobot(1);
        sara->Click("setReady");
        app.HurryUntil([&] { return sara->IsShown("hokm2Table"); });
    }

    QVariant Table(const char* property) { return sara->Client.Games().TableOf("hokm2n")->Panel().property(property); }
    // What changes with every view that asks something of Sara or shows a move.
    QString Moment() {
        QStringList parts;
        for (const char* property : {"choosingTrump", "discarding", "drawing", "offered", "hidden", "myTurn",
                                     "rivalCards", "myTricks", "rivalTricks", "banner", "myPoints", "rivalPoints"})
            parts << Table(property).toString();
        parts << QString::number(HandCards(*sara).size());
        return parts.join('|');
    }

    // Sara names spades, discards her first two cards, keeps and refuses offers in turn and plays a legal card.
    void Step() {
        const QString before = Moment();
        if (Table("choosingTrump").toBool()) {
            pictures.Take("hokm2-app-trump");
            sara->Click("trumpPanel/P");
        } else if (Table("discarding").toBool()) {
            const std::vector<QString> hand = HandCards(*sara);
            sara->Click("hand/" + hand[0]);
            pictures.Take("hokm2-app-discard");
            sara->Click("hand/" + hand[1]);
        } else if (Table("drawing").toBool() && sara->Property("drawPanel/keep", "enabled").toBool()) {
            pictures.Take("hokm2-app-offer");
            const bool keep = offers++ % 2 == 0;
            sara->Click(keep ? "drawPanel/keep" : "drawPanel/refuse");
            if (!keep) {
                app.HurryUntil([&] { return !Table("hidden").toString().isEmpty(); });
                refusedAndSeen = true;
                pictures.Take("hokm2-app-refused");
            }
        } else if (Table("myTurn").toBool()) {
            if (Table("myTricks").toInt() + Table("rivalTricks").toInt() > 0) pictures.Take("hokm2-app-play");
            sara->Click("hand/" + PlayableCard(*sara));
            ++cardsClicked;
        } else {
            if (!Table("banner").toString().isEmpty()) pictures.Take("hokm2-app-banner");
        }
        app.HurryUntil([&] { return Moment() != before; });
    }

    TestApp app;
    TestPlayer* sara = &app.Join("سارا");
    TablePictures pictures{*sara};
    int offers = 0;
    int cardsClicked = 0;
    bool refusedAndSeen = false;
};

TEST_F(Hokm2Game, IsDrawnAndPlayedHandAfterHandAndReturnsToTheRoom) {
    std::set<QString> unseen{"rival/name", "rivalHand", "mine/marker", "trump", "banner"};
    int maxHand = 0;
    bool tookTrick = false;
    while (!sara->IsShown("notice/=بردید") && !sara->IsShown("notice/=باختید")) {
        std::erase_if(unseen, [&](const QString& item) { return sara->IsShown(item); });
        tookTrick = tookTrick || Table("myTricks").toInt() > 0;
        maxHand = std::max(maxHand, static_cast<int>(HandCards(*sara).size()));
        Step();
    }
    pictures.Take("hokm2-app-end");

    // Her marker shows the tricks she took; the robot may take every one of a short game.
    if (!tookTrick) unseen.erase("mine/marker");
    EXPECT_THAT(unseen, testing::IsEmpty());
    EXPECT_EQ(maxHand, 13) << "the draw fills the hand";
    EXPECT_GE(offers, 10);
    EXPECT_TRUE(refusedAndSeen) << "a refused offer shows the card it gives";
    EXPECT_GE(cardsClicked, 7);
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("hokm2Table"); });
}

}  // namespace
}  // namespace pelmix
