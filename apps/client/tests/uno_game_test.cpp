// Uno as a newcomer meets it: a quick start against three robots on a real server, played by clicks, with a friend
// following her into the room to watch.
#include <gmock/gmock.h>

#include <QAbstractItemModel>
#include <QQuickItem>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"
#include "games/cards/uno/records.h"
#include "games/cards/uno/server.h"
#include "games/server_games.h"
#include "platform/files/files.h"
#include "protocol/room_records.h"

namespace pelmix {
namespace {

// Uno as the server deals it, but the first at the table, who plays first, starts with fourteen cards and a wild
// among them, so that one of hers fits whatever the top card is.
struct FourteenCardTurns : uno::UnoTurns {
    static std::optional<State> Start(const TurnStart& start) {
        std::optional<State> state = UnoTurns::Start(start);
        if (!state) return state;
        uno::Game& game = state->Game;
        uno::Client& first = game.clients.front();
        // The top card is a number, so the wilds are in the deck or in the others' hands; one changes places with her
        // first card.
        const auto takeWild = [&](std::vector<uno::Card>& cards) {
            const auto wild = std::ranges::find_if(cards, &uno::Card::IsWild);
            if (wild == cards.end()) return false;
            std::swap(*wild, first.cards.front());
            return true;
        };
        bool holdsWild = std::ranges::any_of(first.cards, &uno::Card::IsWild) || takeWild(game.availableCards);
        for (std::size_t other = 1; !holdsWild && other < game.clients.size(); ++other)
            holdsWild = takeWild(game.clients[other].cards);
        uno::DrawCards(game, first, 14 - static_cast<int>(first.cards.size()), start.Chance);
        return state;
    }
};

TestServer::Options WithFourteenCards() {
    return {.Games = [] {
        Random random(1);
        const GameCatalog games = ServerGames(ProgramFolder() / "content", random);
        std::vector<GameServerEntry> entries(games.Entries().begin(), games.Entries().end());
        for (GameServerEntry& entry : entries) {
            if (entry.Game.Key == "uno")
                entry.Create = [](const GameContent&) { return std::make_unique<TurnGame<FourteenCardTurns>>(); };
        }
        return GameCatalog(std::move(entries), ProgramFolder() / "content", random);
    }};
}

struct UnoGame : testing::Test {
    explicit UnoGame(TestServer::Options options = {}) : app(std::move(options)) {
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

struct UnoWithFourteenCards : UnoGame {
    UnoWithFourteenCards() : UnoGame(WithFourteenCards()) {}
};

TEST_F(UnoWithFourteenCards, ShowsAllFourteenCardsOfAHandAndTheOnesThatMayBePlayedCanBeTapped) {
    // Her first turn comes with fourteen cards, a wild among them.
    app.HurryUntil([&] { return Table("myTurn").toBool(); });
    const QStringList hand = Table("hand").toStringList();
    ASSERT_EQ(hand.size(), 14);
    EXPECT_EQ(Table("myCards").toInt(), 14);
    sara->SavePicture("uno-app-fourteen");
    for (const QString& card : hand) EXPECT_TRUE(sara->CanClick("hand/card:" + card)) << ToStd(card);
    const QStringList playable = Table("playable").toStringList();
    ASSERT_FALSE(playable.isEmpty());
    for (const QString& card : hand)
        EXPECT_EQ(sara->Property("hand/card:" + card, "playable").toBool(), playable.contains(card)) << ToStd(card);
    EXPECT_TRUE(
        std::ranges::any_of(playable, [](const QString& card) { return uno::StringToCard(ToStd(card)).IsWild(); }));
    sara->Resize(360, 640);
    sara->SavePicture("uno-app-fourteen-small");
    for (const QString& card : hand) EXPECT_TRUE(sara->CanClick("hand/card:" + card)) << ToStd(card) << " small";
    sara->Click("hand/card:" + playable.front());
    app.HurryUntil([&] { return Table("topCard").toString() == playable.front(); });
    EXPECT_EQ(Table("myCards").toInt(), 13);
}

}  // namespace
}  // namespace pelmix
