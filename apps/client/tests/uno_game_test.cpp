// Uno as a newcomer meets it: a quick start against three robots on a real server, played by clicks, with a friend
// following her into the room to watch.
#include <gmock/gmock.h>

#include <QAbstractItemModel>
#include <set>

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

    // Makes Sara's move, or lets the others make theirs, and waits until the table moves on.
    void Step() {
        const QVariant turn = Table("turn");
        const QStringList hand = Table("hand").toStringList();
        const bool choosing = Table("choosingColor").toBool();
        if (choosing) {
            sara->Click("colorPicker/green");
            ++coloursNamed;
        } else if (Table("myTurn").toBool() && !hand.isEmpty()) {
            sara->Click("hand/card:" + hand.front());
            ++cardsClicked;
        }
        penalties.insert(Table("penalty").toInt());
        app.HurryUntil([&] {
            return Ended() || Table("turn") != turn || Table("hand").toStringList() != hand ||
                   Table("choosingColor").toBool() != choosing;
        });
    }

    TestApp app;
    TestPlayer* sara = &app.Join("سارا");
    int cardsClicked = 0;
    int coloursNamed = 0;
    std::set<int> penalties;
};

TEST_F(UnoGame, DealsSevenOnANumberAndIsPlayedToItsEndWhileAFriendWatches) {
    // Seven each, and a number card on top.
    EXPECT_EQ(Table("myCards").toInt(), 7);
    const uno::Card top = uno::StringToCard(ToStd(Table("topCard").toString()));
    EXPECT_TRUE(top.IsNumber()) << top.cardName;
    const QStringList others = SeatIds();
    ASSERT_EQ(others.size(), 3);
    for (const QString& id : others) EXPECT_EQ(sara->Property("seat:" + id + "/count", "count").toInt(), 7);

    // The first turn is Sara's, the creator's at position 0, and then goes to the lower seat: the last.
    app.HurryUntil([&] { return Table("turnId").toString() != ""; });
    EXPECT_EQ(Table("turnId").toString(), ToQt(sara->Id()));
    sara->SavePicture("uno-game");
    std::vector<QString> turns{Table("turnId").toString()};

    TestPlayer& nima = app.Join("نیما");
    // A quick start's room is not listed; a friend follows her into it, as the join button beside her name does.
    nima.Client.SendDataToServer(Net_Follow{.FollowTarget = sara->Id(), .SenderUserID = nima.Id()});
    app.HurryUntil([&] { return nima.IsShown("unoTable") && Table("isSpectator", &nima).toBool(); });

    int checked = 0;
    while (!Ended()) {
        Step();
        if (turns.size() < 3 && Table("turnId").toString() != turns.back()) turns.push_back(Table("turnId").toString());
        // Whoever holds how many, the friend sees the same counts on the same faces.
        if (Table("turnId").toString() != "" && Table("turnId", &nima) == Table("turnId") && !Ended()) {
            for (const QString& id : others) {
                if (!sara->IsShown("seat:" + id + "/count")) continue;
                EXPECT_EQ(nima.Property("seat:" + id + "/count", "count"),
                          sara->Property("seat:" + id + "/count", "count"))
                    << ToStd(id);
            }
            EXPECT_EQ(nima.Property("seat:" + ToQt(sara->Id()) + "/count", "count").toInt(), Table("myCards").toInt());
            ++checked;
        }
    }
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(turns[1], others.back());
    EXPECT_GT(checked, 3);
    EXPECT_GE(cardsClicked, 1);
    sara->SavePicture("uno-end");
    nima.SavePicture("uno-watching");
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("unoTable"); });
}

}  // namespace
}  // namespace pelmix
