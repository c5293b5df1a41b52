// Uno as a newcomer meets it: a quick start against three robots on a real server, played by clicks, with a friend
// following her into the room to watch.
#include <gmock/gmock.h>

#include <QAbstractItemModel>
#include <QQuickItem>

#include "client/core/game_hand_off.h"
#include "games/cards/uno/records.h"
#include "protocol/room_records.h"
#include "testing/app/test_app.h"

namespace pelmix {
namespace {

struct UnoGame : testing::Test {
    UnoGame() {
        sara->Click("tile:uno");
        sara->Click("menu/=شروع بازی");
        app.HurryUntil([&] { return sara->IsShown("unoTable") && Table("myCards").toInt() > 0; });
    }

    QVariant Table(const char* property, TestPlayer* who = nullptr) {
        return (who ? who : sara)->Client.Games().TableOf("uno")->Panel().property(property);
    }
    // The others as the table lists them, in the order of play after Sara.
    QStringList SeatIds() {
        auto* seats = qobject_cast<QAbstractItemModel*>(Table("seats").value<QObject*>());
        const int role = seats->roleNames().key("playerId");
        QStringList ids;
        for (int row = 0; row < seats->rowCount(); ++row)
            ids.append(seats->data(seats->index(row, 0), role).toString());
        return ids;
    }
    bool Ended() { return sara->IsShown("notice/~Won the game"); }
    // Each player's cards as this table shows them: the seats' badges, and a player's own hand.
    QStringList Counts(TestPlayer& who) {
        QStringList counts;
        QStringList everybody = SeatIds();
        everybody.append(ToQt(sara->Id()));
        for (const QString& id : everybody) {
            const QQuickItem* badge = who.Find("seat:" + id + "/count");
            const int count = &who == sara && id == ToQt(sara->Id()) ? Table("myCards").toInt()
                              : badge                                ? badge->property("count").toInt()
                                                                     : 0;
            counts.append(id + ":" + QString::number(count));
        }
        return counts;
    }

    // Makes Sara's move, or lets the others make theirs, and waits until the table moves on.
    void Step() {
        const QVariant turn = Table("turn");
        const QStringList hand = Table("hand").toStringList();
        const bool choosing = Table("choosingColor").toBool();
        if (choosing) {
            sara->Click("colorPicker/green");
            ++coloursNamed;
        } else if (const QStringList playable = Table("playable").toStringList(); !playable.isEmpty()) {
            sara->Click("hand/card:" + playable.front());
            ++cardsClicked;
        }
        app.HurryUntil([&] {
            return Ended() || Table("turn") != turn || Table("hand").toStringList() != hand ||
                   Table("choosingColor").toBool() != choosing;
        });
    }

    TestApp app;
    TestPlayer* sara = &app.Join("سارا");
    int cardsClicked = 0;
    int coloursNamed = 0;
};

TEST_F(UnoGame, DealsSevenOnANumberAndIsPlayedToItsEndWhileAFriendWatches) {
    // Seven each, and a number card on top.
    EXPECT_EQ(Table("myCards").toInt(), 7);
    const uno::Card top = uno::StringToCard(ToStd(Table("topCard").toString()));
    EXPECT_TRUE(top.IsNumber()) << top.cardName;
    const QStringList others = SeatIds();
    ASSERT_EQ(others.size(), 3);
    for (const QString& id : others) EXPECT_EQ(sara->Property("seat:" + id + "/count", "count").toInt(), 7);

    // The first turn is Sara's, the creator's at position 0.
    app.HurryUntil([&] { return Table("turnId").toString() != ""; });
    EXPECT_EQ(Table("turnId").toString(), ToQt(sara->Id()));
    sara->SavePicture("uno-game");
    // She lets her time run out: she draws, and the turn goes on to the lower seat, the last.
    app.HurryUntil([&] { return Table("turnId").toString() != ToQt(sara->Id()); });
    EXPECT_EQ(Table("turnId").toString(), others.back());
    EXPECT_GE(Table("myCards").toInt(), 8);

    TestPlayer& nima = app.Join("نیما");
    // A quick start's room is not listed; a friend follows her into it, as the join button beside her name does.
    nima.Client.SendDataToServer(Net_Follow{.FollowTarget = sara->Id(), .SenderUserID = nima.Id()});
    app.HurryUntil([&] { return nima.IsShown("unoTable") && Table("isSpectator", &nima).toBool(); });

    int checked = 0;
    while (!Ended()) {
        Step();
        // Whoever holds how many, the friend sees the same counts on the same faces, once the same views reached him.
        if (!Ended()) {
            EXPECT_TRUE(WaitUntil([&] { return Counts(nima) == Counts(*sara); }))
                << ToStd(Counts(nima).join(",")) << " / " << ToStd(Counts(*sara).join(","));
            ++checked;
        }
    }
    EXPECT_GT(checked, 3);
    EXPECT_GE(cardsClicked, 1);
    sara->SavePicture("uno-end");
    nima.SavePicture("uno-watching");
    // The result stands three seconds, and the table ten before the room comes back.
    app.Skip(5s);
    EXPECT_TRUE(sara->IsShown("unoTable"));
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("unoTable"); });
}

TEST_F(UnoGame, ShowsAllFourteenCardsOfAHandAndTheOnesThatMayBePlayedCanBeTapped) {
    // Sara lets her turns lapse, drawing a card each time, until her turn comes with fourteen cards or more.
    app.HurryUntil([&] { return Ended() || (Table("myTurn").toBool() && Table("myCards").toInt() >= 14); });
    // The server's seed is new each run, and on a few a robot empties its hand first: nothing to show then.
    if (Ended()) GTEST_SKIP() << "a robot won before she held fourteen";
    for (int turn = 0; turn < 6 && !Ended(); ++turn) {
        const QStringList hand = Table("hand").toStringList();
        ASSERT_GE(hand.size(), 14);
        sara->SavePicture("uno-app-fourteen");
        for (const QString& card : hand) EXPECT_TRUE(sara->CanClick("hand/card:" + card)) << ToStd(card);
        const QStringList playable = Table("playable").toStringList();
        if (playable.isEmpty()) {
            // Nothing fits: the server draws for her, and the test waits for her next turn.
            const QVariant before = Table("turn");
            app.HurryUntil([&] { return Ended() || (Table("myTurn").toBool() && Table("turn") != before); });
            continue;
        }
        for (const QString& card : hand)
            EXPECT_EQ(sara->Property("hand/card:" + card, "playable").toBool(), playable.contains(card)) << ToStd(card);
        sara->Resize(360, 640);
        sara->SavePicture("uno-app-fourteen-small");
        for (const QString& card : hand) EXPECT_TRUE(sara->CanClick("hand/card:" + card)) << ToStd(card) << " small";
        sara->Click("hand/card:" + playable.front());
        app.HurryUntil([&] { return Table("topCard").toString() == playable.front(); });
        EXPECT_EQ(Table("myCards").toInt(), hand.size() - 1);
        return;
    }
    FAIL() << "no card of hers fitted in six turns";
}

}  // namespace
}  // namespace pelmix
