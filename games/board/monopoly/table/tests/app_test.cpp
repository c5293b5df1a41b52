// Monopoly as people meet it: on a real server with real clients, driven by clicks. A few positions are set up on
// the room's own queue, as a test board would be, so that a trade or the end comes when the test needs it.
#include <gmock/gmock.h>

#include "apps/testbed/test_app.h"
#include "games/board/monopoly/server.h"
#include "server/hub/server_code.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"
#include "server/rooms/session_master.h"

namespace pelmix::monopoly {
namespace {

struct MonopolyApp : testing::Test {
    RoomRegistry& Rooms() { return app.Server.Code().Rooms().Context().Registry; }

    // Changes the running game on its room's queue and waits until that is done.
    void Arrange(const std::string& roomId, const std::function<void(Game&)>& change) {
        const RoomPtr room = Rooms().GetRoom(roomId);
        ASSERT_TRUE(room);
        std::atomic<bool> done = false;
        room->Run([&, room] {
            if (auto* game = dynamic_cast<MonopolyServer*>(room->GameServer())) change(game->Truth().Board);
            done = true;
        });
        app.HurryUntil([&] { return done.load(); });
    }

    // Changes the game once `change` says that it may, which it asks again until then.
    void ArrangeWhen(const std::string& roomId, const std::function<bool(Game&)>& change) {
        bool changed = false;
        app.HurryUntil([&] {
            Arrange(roomId, [&](Game& game) { changed = change(game); });
            return changed;
        });
    }

    // Once the roll has reached the server, the pawn is sent on to `square` (the trade square unless named), wherever
    // the die put it.
    void ToTheTradeSquare(const std::string& roomId, int seat, int square = TradeTile) {
        ArrangeWhen(roomId, [seat, square](Game& game) {
            if (game.clientTurn != seat || game.clients[seat].TurnState != TurnState::Idle) return false;
            game.clients[seat].PawnPosition = square;
            return true;
        });
    }

    // Answers whatever the player is asked, in the quietest way, and rolls when it is his turn.
    static bool Answer(TestPlayer& player) {
        for (const char* button : {"message/close", "skipTile", "stayInJail", "partnerSkip", "tradeSkip", "roll"}) {
            if (player.CanClick(button)) {
                player.Click(button);
                return true;
            }
        }
        return false;
    }

    TestApp app{{.Configure = [](ServerSettings& settings) { settings.Rooms.RobotRooms.IsEnabled = true; }}};
};

TEST_F(MonopolyApp, AGameAgainstRobotsIsPlayedByClicksToItsEnd) {
    TestPlayer& sara = app.Join("سارا");
    std::set<std::string> heard;
    const Subscription listening =
        sara.Client.Events.SoundRequested.Subscribe([&](const std::string& name) { heard.insert(name); });
    app.HurryUntil([&] { return !Rooms().RoomsOfType(GameKey, RoomStatus::InRoom).empty(); });
    sara.Click("tile:monopoly/rooms");
    const std::string roomId = Rooms().RoomsOfType(GameKey, RoomStatus::InRoom).front()->Summary()->Roomid;
    sara.Click("room:" + ToQt(roomId));
    sara.Click("seat3");
    sara.Click("setReady");
    app.HurryUntil([&] { return sara.IsShown("monopolyTable/board"); });

    int rolls = 0;
    bool pictured = false;
    while (rolls < 6) {
        app.HurryUntil([&] { return sara.CanClick("roll") || Answer(sara); });
        if (!sara.CanClick("roll")) continue;
        if (!pictured && rolls >= 3) {
            sara.SavePicture("monopoly-robots");
            pictured = true;
        }
        sara.Click("roll");
        ++rolls;
    }
    EXPECT_THAT(heard, testing::IsSupersetOf({"turn", "dice", "tick"}));

    // A spectator who comes now sees the owners of the board as the players do.
    TestPlayer& watcher = app.Join("رها");
    watcher.App.Lobby.Running.SendSeeGame(ToQt(roomId));
    const auto owned = [](TestPlayer& player) {
        int count = 0;
        for (int square = 0; square < BoardSize; ++square) {
            count +=
                !player.Property("monopolyTable/square:" + QString::number(square), "ownerColor").toString().isEmpty();
        }
        return count;
    };
    app.HurryUntil(
        [&] { return watcher.IsShown("monopolyTable/board") && owned(watcher) > 0 && owned(watcher) == owned(sara); });
    EXPECT_FALSE(watcher.IsShown("monopolyTable/roll"));
    watcher.SavePicture("monopoly-watched");

    // Then she comes into a fortune, and wins at the next turn change.
    Arrange(roomId, [](Game& game) { game.clients[3].Balance += 20000; });
    app.HurryUntil([&] { return sara.IsShown("endPanel") || (Answer(sara), false); });
    EXPECT_EQ(sara.TextOf("endPanel/result"), "برنده: سارا");
    sara.SavePicture("monopoly-robots-end");
    app.HurryUntil([&] { return sara.IsShown("Room") && !sara.IsShown("monopolyTable"); });
    // The spectator goes back to the room as well, ready for its next game.
    app.HurryUntil([&] { return !watcher.IsShown("monopolyTable"); });
}

struct TwoPeople : MonopolyApp {
    TwoPeople() {
        for (TestPlayer* player : {sara, &nima}) player->Click("tile:monopoly/rooms");
        sara->Click("createRoom");
        sara->Click("confirm");
        sara->WaitFor("user:" + ToQt(sara->Id()));
        sara->Click("seat0");
        roomId = sara->App.Lobby.Room.RoomId();
        nima.Click("room:" + ToQt(roomId));
        nima.Click("seat1");
        for (TestPlayer* player : {sara, &nima}) player->Click("setReady");
        sara->Click("start");
        Hurry([&] { return sara->IsShown("monopolyTable/board") && nima.IsShown("monopolyTable/board"); }, "step 1");
    }

    // Like `HurryUntil`, with a picture of both tables when it waits in vain.
    void Hurry(const std::function<bool()>& condition, const std::string& what) {
        try {
            app.HurryUntil(condition);
        } catch (const std::exception&) {
            sara->SavePicture("failed-monopoly-sara");
            nima.SavePicture("failed-monopoly-nima");
            throw std::runtime_error("Waited in vain for " + what);
        }
    }

    // Plays on, answering what the game asks of either quietly, until the condition holds.
    void PlayOnUntil(const std::function<bool()>& condition, const std::string& what) {
        Hurry(
            [&] {
                if (condition()) return true;
                if (!Answer(nima)) Answer(*sara);
                return false;
            },
            what);
    }
    void UntilSaraRolls(const std::string& what = "step 2") {
        PlayOnUntil([&] { return sara->CanClick("roll"); }, what);
    }
    // The owners that `Arrange` gave the squares reach the tables with the next turn.
    void UntilTheOwnersShow() {
        PlayOnUntil([&] { return sara->Property("monopolyTable/square:1", "ours").toBool(); }, "the owners");
    }

    // Sara rolls, and wherever the die sends her she stops on the trade square.
    void SaraTrades() {
        UntilSaraRolls();
        sara->Click("roll");
        ToTheTradeSquare(roomId, 0);
        Hurry([&] { return sara->CanClick("partner:0"); }, "step 3");
        sara->Click("partner:0");
        sara->WaitFor("trade/=تبادل با نیما");
    }

    std::string OwnerOf(int square) {
        std::string owner;
        Arrange(roomId, [&](Game& game) { owner = game.Tiles[square]->Owner; });
        return owner;
    }

    TestPlayer* sara = &app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
    std::string roomId;
};

TEST_F(TwoPeople, TradeByClicksAndAReturningPlayerStillSellsBuildsAndOffers) {
    Arrange(roomId, [&](Game& game) {
        for (int square : {1, 9, 10}) game.Tiles[square]->Owner = sara->Id();
        for (int square : {5, 6}) game.Tiles[square]->Owner = nima.Id();
    });
    UntilTheOwnersShow();
    SaraTrades();
    sara->Click("square:1");
    sara->Click("square:5");
    sara->SavePicture("monopoly-people-offer");
    sara->Click("tradeConfirm");
    Hurry([&] { return nima.CanClick("tradeConfirm"); }, "step 4");
    nima.WaitFor("trade/receive/receive:0/=مولوی");
    nima.SavePicture("monopoly-people-answer");
    nima.Click("tradeConfirm");
    Hurry([&] { return nima.Property("monopolyTable/square:1", "ours").toBool(); }, "step 5");
    EXPECT_EQ(OwnerOf(1), nima.Id());
    EXPECT_EQ(OwnerOf(5), sara->Id());

    SaraTrades();
    sara->Click("square:6");
    sara->Click("tradeConfirm");
    Hurry([&] { return nima.CanClick("tradeSkip"); }, "step 6");
    nima.Click("tradeSkip");
    Hurry([&] { return sara->IsShown("~پیشنهاد رد شد!"); }, "step 7");
    EXPECT_EQ(OwnerOf(6), nima.Id());

    // She closes the app and comes back; the board is whole again at her next turn.
    app.Close(*sara);
    sara = &app.Open("سارا");
    Hurry([&] { return sara->IsShown("monopolyTable/narration"); }, "the table again");
    EXPECT_THAT(sara->TextOf("monopolyTable/narration"), testing::Not(testing::HasSubstr("بازی شروع شد")))
        << "the narrator tells what stands";
    UntilSaraRolls("step 8");
    EXPECT_TRUE(sara->Property("monopolyTable/square:9", "ours").toBool());
    sara->Click("build");
    sara->Click("square:9");
    sara->Click("buildConfirm");
    Hurry([&] { return sara->Property("monopolyTable/square:9", "level").toInt() == 1; }, "step 9");
    sara->Click("sell");
    sara->Click("square:5");
    sara->Click("sellConfirm");
    Hurry([&] { return OwnerOf(5).empty(); }, "step 10");
    sara->SavePicture("monopoly-people-returned");
    SaraTrades();
    sara->Click("square:10");
    sara->Click("tradeConfirm");
    Hurry([&] { return nima.CanClick("tradeConfirm"); }, "step 12");
}

// Sent to jail, she is told so; at her next turn she is offered to buy her way out, pays and rolls from the jail at
// once. Jailed again, she stays: her turn is passed over three times, with no roll and no offer, and then she rolls.
TEST_F(TwoPeople, SentToJailSheBuysHerWayOutAndRollsOrStaysAndSitsOutThreeTurns) {
    const auto saraIs = [&](const std::function<bool(const Client&)>& what) {
        bool is = false;
        Arrange(roomId, [&](Game& game) { is = what(game.clients[0]); });
        return is;
    };
    const auto toJail = [&](const std::string& what) {
        UntilSaraRolls(what);
        sara->Click("roll");
        ToTheTradeSquare(roomId, 0, JailTile);
        Hurry([&] { return sara->IsShown("monopolyTable/jailed"); }, what + ": jailed");
    };
    toJail("the first roll");
    sara->SavePicture("monopoly-people-jailed");
    // Three turns in jail: the next, or this one still where the die showed a 6 (a 6 keeps the turn).
    EXPECT_TRUE(saraIs([](const Client& her) { return her.PawnPosition == JailTile && her.PunishmentTurns > 0; }));

    PlayOnUntil([&] { return sara->CanClick("payFine"); }, "the offer");
    EXPECT_TRUE(sara->IsShown("finePanel/=آزادی از زندان"));
    EXPECT_FALSE(sara->IsShown("roll"));
    sara->SavePicture("monopoly-people-fine");
    int before = 0;
    Arrange(roomId, [&](Game& game) { before = game.clients[0].Balance; });
    sara->Click("payFine");
    Hurry([&] { return sara->CanClick("roll"); }, "the roll after the fine");
    EXPECT_TRUE(saraIs([&](const Client& her) { return her.Balance == before - 150 && her.PunishmentTurns == 0; }));
    sara->Click("roll");
    Hurry([&] { return saraIs([](const Client& her) { return her.PawnPosition != JailTile; }); }, "out of jail");

    toJail("jailed again");
    PlayOnUntil([&] { return sara->CanClick("stayInJail"); }, "the second offer");
    sara->Click("stayInJail");
    // The jail turns left, as they go down while she waits.
    std::vector<int> left;
    Hurry(
        [&] {
            int now = 0;
            Arrange(roomId, [&](Game& game) { now = game.clients[0].PunishmentTurns; });
            if (left.empty() || left.back() != now) left.push_back(now);
            if (sara->CanClick("roll")) return true;
            EXPECT_FALSE(sara->IsShown("finePanel")) << "the fine is offered only at the first jail turn";
            if (!Answer(nima)) Answer(*sara);
            return false;
        },
        "the roll after the jail");
    EXPECT_THAT(left, testing::ElementsAre(2, 1, 0)) << "she sat out three turns, the offer's and two more";
    EXPECT_TRUE(saraIs([](const Client& her) { return her.PunishmentTurns == 0 && her.PawnPosition == JailTile; }));
    sara->Click("roll");
    Hurry([&] { return saraIs([](const Client& her) { return her.PawnPosition != JailTile; }); }, "out at last");
}

// He closes the app while an offer waits for his answer, and the table that comes back can still take it.
TEST_F(TwoPeople, AnOfferWaitingForAnAnswerIsTakenAfterComingBack) {
    Arrange(roomId, [&](Game& game) {
        game.Tiles[1]->Owner = sara->Id();
        game.Tiles[5]->Owner = nima.Id();
    });
    UntilTheOwnersShow();
    SaraTrades();
    sara->Click("square:1");
    sara->Click("square:5");
    sara->Click("tradeConfirm");
    Hurry([&] { return nima.CanClick("tradeConfirm"); }, "the offer");
    // The waits from here on are the app's own: the fixture's would take a picture of the closed window.
    app.Close(nima);
    TestPlayer& back = app.Open("نیما");
    app.HurryUntil([&] { return back.CanClick("tradeConfirm"); });
    back.WaitFor("trade/receive/receive:0/=مولوی");
    back.Click("tradeConfirm");
    app.HurryUntil([&] { return OwnerOf(1) == back.Id(); });
    EXPECT_EQ(OwnerOf(5), sara->Id());
}

// She closes the app while a tile is offered to her, and the table that comes back can still buy it.
TEST_F(TwoPeople, ATileOfferedBeforeClosingTheAppIsBoughtAfterComingBack) {
    UntilSaraRolls();
    sara->Click("roll");
    ToTheTradeSquare(roomId, 0, 12);
    Hurry([&] { return sara->CanClick("buy"); }, "the offer");
    app.Close(*sara);
    sara = &app.Open("سارا");
    Hurry([&] { return sara->CanClick("buy"); }, "the offer again");
    sara->SavePicture("monopoly-people-returned-offer");
    sara->Click("buy");
    Hurry([&] { return OwnerOf(12) == sara->Id(); }, "the purchase");
    Hurry([&] { return sara->Property("monopolyTable/square:12", "ours").toBool(); }, "the purchase shown");
}

}  // namespace
}  // namespace pelmix::monopoly
