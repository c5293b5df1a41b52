/*
 * Plays the monopoly table through an offline client: a test sends server messages, clicks in a
 * real window as the player would, and checks both what is shown and which actions went out. The
 * fixture keeps the client, its window and a running room of three players. Turn carries the
 * owners and houses while Data leaves them out, so a test sends a Turn first and later messages
 * build on the board it set. Time is virtual, and walks and timed signs move on only when the loop
 * is advanced.
 */
#include <gmock/gmock.h>

#include <QQuickItem>

#include "client/core/game_hand_off.h"
#include "games/board/monopoly/table/client_entry.h"
#include "games/board/monopoly/table/monopoly_table.h"
#include "testing/client/offline_client.h"

namespace pelmix::monopoly {
namespace {

using Action = ClientActionMonopoly;
using Server = ServerActionMonopoly;
// The viewer's own id. It comes first in the room and in the client list, which makes the viewer
// seat 0.
const std::string Me = "1001";

struct MonopolyBoardTest : testing::Test {
    MonopolyBoardTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}, {"nima", "نیما"}});
    }

    // A message without owners or levels. The table keeps the board from the last Turn when it
    // gets one, which the trade test relies on when it picks squares after such a message.
    ServerActionDataMonopoly Data(Server action, const std::string& turn = Me) {
        ServerActionDataMonopoly data{.RoomId = "555", .ClientId = Me, .Turn = turn, .ServerAction = int(action)};
        // The order gives the seats: reza is 1 and nima 2, and texts such as <P1>, the pawn names
        // and the seat sent for a trade partner count by it.
        data.Clients = {
            {Me, "سارا", 12, 1000, 0, 1600}, {"reza", "رضا", 3, 850, 0, 1250}, {"nima", "نیما", 20, 1100, 2, 1100}};
        data.round = -1;
        data.net = 10000;
        return data;
    }
    // A turn with the whole board: Sara owns group 3, one of its tiles with a house.
    ServerActionDataMonopoly Turn(const std::string& turn = Me) {
        ServerActionDataMonopoly data = Data(Server::SetTurn, turn);
        data.owners.assign(BoardSize, Text(""));
        data.levels.assign(BoardSize, 0);
        // 12, 13 and 14 form the group that the building test works on, and 9 is a tile outside it
        // that the trade test gives away.
        for (int i : {12, 13, 14, 9}) data.owners[i] = Me;
        data.levels[12] = 1;
        data.owners[1] = "reza";
        data.owners[5] = "reza";
        data.owners[27] = "nima";
        return data;
    }
    void Send(const ServerActionDataMonopoly& data) {
        app.Receive(
            Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = Net_MonopolyData{.serverActionData = data}});
    }
    std::vector<ClientActionDataMonopoly> Sent() {
        std::vector<ClientActionDataMonopoly> actions;
        // Taking the messages empties the client's list, so a later look sees only what was sent
        // after this one.
        for (const auto& m : app.TakeSent<Net_MonopolyData>()) actions.push_back(m.clientActionData);
        return actions;
    }
    // The one action sent since the last look.
    ClientActionDataMonopoly SentOne(Action expected) {
        const std::vector<ClientActionDataMonopoly> sent = Sent();
        // The size is tested first, so sent[0] is not read from an empty list. On a mismatch the
        // test is marked failed but goes on with an empty action.
        if (sent.size() != 1 || sent[0].ClientAction != int(expected)) {
            ADD_FAILURE() << "expected one action " << int(expected) << ", got " << sent.size();
            return {};
        }
        return sent[0];
    }
    // Properties are read by name, and Qt answers an unknown name with an invalid QVariant, which
    // converts to 0 or an empty string. A misspelt name can therefore satisfy a check for either.
    QVariant Table(const char* property) { return app.Client.Games().TableOf(GameKey)->Panel().property(property); }
    QVariant Trade(const char* property) { return Table("trade").value<QObject*>()->property(property); }

    OfflineClient app{{ClientEntry()}};
    // Declared after app because it is built on app's client, and so also destroyed before it.
    ClientWindow ui{app.Client};
    RoomRecord room;
};

TEST_F(MonopolyBoardTest, ATurnOfRollingBuyingSellingAndBuilding) {
    std::vector<std::string> heard;
    const Subscription listening =
        app.Client.Events.SoundRequested.Subscribe([&](const std::string& name) { heard.push_back(name); });
    Send(Turn());
    ui.WaitFor("roll");
    EXPECT_EQ(ui.TextOf("square:12/rent"), "140$") << "the rent of a whole group with a house";
    EXPECT_EQ(ui.TextOf("square:16/rent"), "35$") << "the bank's tiles show their base rent";
    ui.SavePicture("monopoly-turn");
    ui.Click("roll");
    SentOne(Action::RollDice);
    // The button goes with the press itself, before any answer from the server.
    EXPECT_FALSE(ui.IsShown("roll"));

    ServerActionDataMonopoly roll = Data(Server::DiceRoll);
    roll.ints = {6};
    // Data has her on 12, so a roll of 6 puts her on 18. The six steps take 1.8 seconds at 0.3
    // each, well inside the time advanced below.
    roll.Clients[0].pawn = 18;
    Send(roll);
    app.Loop.Advance(1500ms);
    EXPECT_THAT(heard, testing::IsSupersetOf({"turn", "dice", "start"}));
    app.Loop.Advance(3s);
    EXPECT_GE(std::ranges::count(heard, "tick"), 6) << "a step's sound for each square";

    ServerActionDataMonopoly offer = Data(Server::OfferTile);
    offer.ints = {18, 250, 35};
    offer.strings = {"ونک"};
    // Data starts from 12 again, so each message after the roll has to carry the new place itself.
    offer.Clients[0].pawn = 18;
    Send(offer);
    ui.WaitFor("tilePanel/=ونک");
    // The alpha comes first in this form: ff is opaque, and ffeb04 is the colour.
    EXPECT_EQ(ui.Property("square:18", "outline").toString(), "#ffffeb04");
    ui.SavePicture("monopoly-buy");
    ui.Click("buy");
    SentOne(Action::BuyPlace);
    ServerActionDataMonopoly bought = Data(Server::UpdateTile);
    bought.ints = {18, 250, 35};
    bought.strings = {Me, "ونک"};
    bought.text = "<P0> منطقه ونک را به قیمت 250$ خرید.";
    bought.sfx = "b";
    // 1000 less the price of 250. The difference from the balance shown before is what makes the
    // change appear beside her seat.
    bought.Clients[0].balance = 750;
    Send(bought);
    ui.WaitForGone("tilePanel");
    EXPECT_THAT(heard, testing::Contains("collect"));
    ui.WaitFor("seat:" + QString::fromStdString(Me) + "/change");

    // Selling: the own squares are outlined, a touch asks for the sell panel.
    Send(Turn());
    ui.Click("sell");
    ui.WaitFor("back");
    EXPECT_NE(ui.Property("square:13", "outline").toString(), "");
    EXPECT_EQ(ui.Property("square:1", "outline").toString(), "");
    ui.Click("square:1");  // not his
    // This look also empties the list, so the action read after the next click can only come from
    // that click.
    EXPECT_THAT(Sent(), testing::IsEmpty());
    ui.Click("square:12");
    EXPECT_EQ(SentOne(Action::ProceedSellPlace).intData, 12);
    ServerActionDataMonopoly panel = Data(Server::ShowSellPanel);
    panel.ints = {12, 160, 140};
    panel.strings = {"گیشا"};
    Send(panel);
    ui.WaitFor("sellConfirm");
    ui.SavePicture("monopoly-sell");
    ui.Click("sellConfirm");
    EXPECT_EQ(SentOne(Action::SellPlace).intData, 12);

    // Building: the server names the squares, a touch asks for the house panel.
    ui.Click("build");
    SentOne(Action::ProceedBuild);
    ServerActionDataMonopoly buildable = Data(Server::ProceedBuild);
    buildable.ints = {13, 14};
    Send(buildable);
    ui.Click("square:13");
    EXPECT_EQ(SentOne(Action::Build).intData, 13);
    ServerActionDataMonopoly house = Data(Server::BuildAccept);
    house.ints = {13, 120, 140, 60};
    house.strings = {"امیرآباد"};
    Send(house);
    // The panel shows the gain and not the new rent: 140 less 60.
    EXPECT_EQ(ui.TextOf("upgradePanel/increase"), "+80$");
    ui.SavePicture("monopoly-build");
    ui.Click("buildConfirm");
    EXPECT_EQ(SentOne(Action::BuildAccept).intData, 13);
    ServerActionDataMonopoly rents = Data(Server::UpdateRents);
    // The squares come first, then their rents in the same order: 12 and 13 at 140, 14 at 60.
    // Square 13 now has the rent that 12 has with one house, so its level reads 1.
    rents.ints = {12, 13, 14, 140, 140, 60};
    rents.text = "<P0> در منطقه امیرآباد خانه ساخت.";
    Send(rents);
    EXPECT_EQ(ui.Property("square:13", "level").toInt(), 1) << "the house is read from the group's new rents";
    EXPECT_THAT(ui.TextOf("narration"), testing::HasSubstr("سارا"));
}

TEST_F(MonopolyBoardTest, TheFineJailAndAWarningOnASmallPhone) {
    ui.Resize(360, 640);
    Send(Turn("nima"));
    ui.WaitFor("seat:nima/turnBar");
    ui.SavePicture("monopoly-turn-small");
    // The turn is now the viewer's, so the roll button would be due if the fine did not hold it
    // back.
    ServerActionDataMonopoly fine = Data(Server::OfferPayFine, Me);
    fine.ints = {150};
    fine.strings = {Me};
    Send(fine);
    ui.WaitFor("finePanel");
    EXPECT_FALSE(ui.IsShown("roll")) << "the fine or the jail: no roll beside them";
    ui.SavePicture("monopoly-fine-small");
    // Let run out, the offer closes with the next turn, and no roll is offered beside it.
    Send(Turn("nima"));
    ui.WaitForGone("finePanel");
    // The same offer again, since the first one was left to lapse, and this time it is answered.
    Send(fine);
    ui.Click("payFine");
    SentOne(Action::PayFine);
    // Paid, he plays his turn at once.
    Send(Turn());
    ui.WaitFor("roll");

    Send(Data(Server::Jailed));
    ui.WaitFor("jailed");
    ui.SavePicture("monopoly-jailed-small");
    // Nobody closes the jail sign; it goes by itself within these four seconds.
    app.Loop.Advance(4s);
    ui.WaitForGone("jailed");

    ServerActionDataMonopoly warning = Data(Server::ShowMessage);
    // The title comes first, then the body of the message.
    warning.strings = {"اخطار", "شما پول کافی برای ساخت خانه در این ملک را ندارید!"};
    Send(warning);
    ui.WaitFor("message/=اخطار");
    ui.SavePicture("monopoly-message-small");
    ui.Click("message/close");
    ui.WaitForGone("message");
}

// Three pawns on the start leave its name and bonus readable and inside the corner, on either phone.
TEST_F(MonopolyBoardTest, TheStartCornerReadsUnderItsPawnsOnAPhone) {
    ServerActionDataMonopoly turn = Turn();
    for (ClientDataMonopoly& client : turn.Clients) client.pawn = 0;
    Send(turn);
    // Items with different parents have different origins, so rectangles are compared only after
    // both are mapped to the scene.
    const auto sceneRect = [&](const QString& path) {
        QQuickItem& item = ui.WaitFor(path);
        return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    };
    // The drawn text, centred in its label.
    const auto inkOf = [&](const QString& path) {
        QQuickItem& item = ui.WaitFor(path);
        const double width = item.property("contentWidth").toDouble(),
                     height = item.property("contentHeight").toDouble();
        // A label can be wider than its words, and its empty margin may lie under a pawn without
        // harm. In a label 60 wide, a text 40 wide starts at (60 - 40) / 2 = 10.
        return item.mapRectToScene(QRectF((item.width() - width) / 2, (item.height() - height) / 2, width, height));
    };
    for (const QSize size : {QSize(405, 810), QSize(360, 640)}) {
        SCOPED_TRACE(size.width());
        ui.Resize(size.width(), size.height());
        app.Loop.Advance(5s);  // the pawns have landed
        // The places on screen settle some time after a resize, so the pawn is awaited inside the
        // corner before anything is measured. Without that the checks below would compare stale
        // rectangles, hence the ASSERT, which ends the test.
        ASSERT_TRUE(WaitUntil([&] { return sceneRect("square:0").contains(sceneRect("pawn2").center()); }));
        const QRectF corner = sceneRect("square:0");
        for (const QString word : {"square:0/title", "square:0/bonus"}) {
            const QRectF ink = inkOf(word);
            EXPECT_TRUE(corner.contains(ink)) << word.toStdString();
            for (const QString pawn : {"pawn0", "pawn1", "pawn2"})
                EXPECT_FALSE(ink.intersects(sceneRect(pawn))) << word.toStdString() << " under " << pawn.toStdString();
        }
        ui.SavePicture(QString("monopoly-start-%1").arg(size.width()));
    }

    // On a square for sale the pawns stand on its inner edge, clear of its name and price: two on the bottom row,
    // one on a side.
    turn.Clients[0].pawn = turn.Clients[1].pawn = 3;
    turn.Clients[2].pawn = 10;
    Send(turn);
    for (const QSize size : {QSize(405, 810), QSize(360, 640)}) {
        SCOPED_TRACE(size.width());
        ui.Resize(size.width(), size.height());
        // Enough for the longest way here: ten squares from the start at 0.3 seconds each take
        // three seconds.
        app.Loop.Advance(10s);
        for (const auto& [square, pawns] : {std::pair(3, QStringList{"pawn0", "pawn1"}), {10, QStringList{"pawn2"}}}) {
            const QString cell = QString("square:%1").arg(square);
            // Touching the cell is enough, unlike at the start corner: these pawns stand on its
            // edge and their centre may lie elsewhere.
            ASSERT_TRUE(WaitUntil([&] { return sceneRect(cell).intersects(sceneRect(pawns[0])); }));
            for (const QString& word : {cell + "/title", cell + "/price"})
                for (const QString& pawn : pawns)
                    EXPECT_FALSE(inkOf(word).intersects(sceneRect(pawn)))
                        << word.toStdString() << " under " << pawn.toStdString();
        }
        ui.SavePicture(QString("monopoly-pawns-%1").arg(size.width()));
    }
}

TEST_F(MonopolyBoardTest, AnOfferIsPutTogetherByClicksAndAnswered) {
    Send(Turn());
    ServerActionDataMonopoly start = Data(Server::TradeStart);
    // Names the player who opened the trade. As it is the viewer, the choice of a partner appears.
    start.strings = {Me};
    Send(start);
    ui.WaitFor("partner:1");
    EXPECT_FALSE(ui.IsShown("partner:2")) << "two others, two buttons";
    ui.SavePicture("monopoly-trade-partner");
    ui.Click("partner:0");
    // The seat is sent and not the button's number: button 0 is reza, who has seat 1.
    EXPECT_EQ(SentOne(Action::TradeGetPlayerProperties).intData, 1);

    ServerActionDataMonopoly props = Data(Server::TradePlayerProperties);
    // The viewer's balance, the partner's balance, then the partner's squares 1 and 5.
    props.ints = {1000, 850, 1, 5};
    props.strings = {"reza"};
    Send(props);
    ui.WaitFor("trade/=تبادل با رضا");
    ui.Click("square:9");
    ui.Click("square:1");
    ui.Click("square:27");  // nima's: not in this trade
    // The exact amount depends on the slider's drawn width, so the test takes whatever was set,
    // checks that it is a positive multiple of ten, and expects the same number in the offer.
    ui.ClickAt("trade/receive/slider", {0.3, 0.5});
    const int asked = Trade("receiveCoins").toInt();
    EXPECT_GT(asked, 0);
    EXPECT_EQ(asked % 10, 0);
    ui.SavePicture("monopoly-trade-compose");
    ui.Resize(360, 640);
    ui.SavePicture("monopoly-trade-compose-small");
    ui.Click("tradeConfirm");
    // No coins given, the coins asked for, one tile each way, then the given square 9 and the
    // wanted square 1.
    EXPECT_THAT(SentOne(Action::TradeSendOffer).ints, testing::ElementsAre(0, asked, 1, 1, 9, 1));

    // Now as the partner of another's offer.
    Send(Turn("reza"));
    ServerActionDataMonopoly offer = Data(Server::TradeOffer, "reza");
    // Written from reza's side: he gives 50 coins and square 5, asks for no coins and wants square
    // 9. The viewer sees it turned round, with the 50 and square 5 on the receiving side.
    offer.ints = {50, 0, 1, 1, 5, 9};
    offer.strings = {"رضا"};
    Send(offer);
    ui.WaitFor("trade/receive/receive:0/=منیریه");
    EXPECT_FALSE(ui.IsShown("trade/give/slider"));
    EXPECT_EQ(Trade("receiveCoins").toInt(), 50);
    EXPECT_EQ(ui.Property("square:12", "outline").toString(), "") << "no square is picked while answering";
    ui.SavePicture("monopoly-trade-offer");
    ui.Click("tradeConfirm");
    SentOne(Action::TradeAccept);

    ServerActionDataMonopoly done = Data(Server::TradeSuccess, "reza");
    // One tile each way: the opener reza gives 5 to the viewer and gets 9 from him.
    done.ints = {1, 1, 5, 9};
    done.strings = {"reza", Me};
    Send(done);
    EXPECT_EQ(ui.Property("square:5", "ours").toBool(), true);
    EXPECT_EQ(ui.Property("square:9", "ours").toBool(), false);
}

TEST_F(MonopolyBoardTest, ASpectatorSeesTheBoardAndTheEndButHasNoChoices) {
    // The flag travels with the room in each message, so it has to be set before the first Send.
    room.users[0].IsSpectator = true;
    Send(Turn());
    ui.WaitFor("square:12/owner");
    EXPECT_FALSE(ui.IsShown("roll"));
    ServerActionDataMonopoly start = Data(Server::TradeStart);
    start.strings = {Me};
    Send(start);
    // The trade is opened under the viewer's own id, and still a spectator gets no panel to choose
    // from.
    EXPECT_FALSE(ui.IsShown("partnerPanel"));

    // One who left is shown so, without his pawn or his meaningless balance.
    ServerActionDataMonopoly left = Turn("reza");
    // This value marks a player who has left; it is not an amount, so the balance stays blank.
    left.Clients[2].balance = LeftBalance;
    Send(left);
    EXPECT_EQ(ui.TextOf("seat:nima/out"), "خارج شد");
    EXPECT_EQ(ui.TextOf("seat:nima/balance"), "");
    ui.WaitForGone("pawn2");

    ServerActionDataMonopoly end = Data(Server::GameEnded, "reza");
    end.strings = {"reza"};
    end.text = "<P1> برنده بازی شد!";
    Send(end);
    ui.WaitFor("endPanel/=برنده: رضا");
    ui.SavePicture("monopoly-end");
    ui.Resize(360, 640);
    ui.SavePicture("monopoly-end-small");
    // Nothing after the end changes the table until it is shown again, and nothing moves on it.
    Send(Turn());
    EXPECT_TRUE(ui.IsShown("endPanel"));
    app.Loop.Advance(10s);
    EXPECT_TRUE(ui.ComesToRest());
}

// A player's end panel names the winner, once: no timed notice says it again over the board.
TEST_F(MonopolyBoardTest, APlayersEndNamesTheWinnerOnItsPanelAlone) {
    Send(Turn());
    ServerActionDataMonopoly end = Data(Server::GameEnded, "reza");
    end.strings = {"reza"};
    end.text = "<P1> برنده بازی شد!";
    Send(end);
    ui.WaitFor("endPanel/=برنده: رضا");
    EXPECT_EQ(app.Notice(), "");
}

// Whether the player bought, declined or let the offer run out, the line that follows is the turn's own: what a
// lapse left undone the server tells him in the app's notice, and a tile that he bought or declined was not lost
// to the clock.
TEST_F(MonopolyBoardTest, TheTurnAfterAnOfferSaysNothingOfItsClock) {
    const struct {
        const char* Answer;  // the button pressed, or none
        const char* Told;    // the next turn's text
        const char* Line;
    } cases[] = {
        {"buy", "", ""},
        {"skipTile", "", ""},
        {"", "", ""},
        {"", "شانس: ۵۰ دلار جایزه", "شانس: ۵۰ دلار جایزه"},
    };
    // The cases share one table, so each begins with a new turn and offer, and nothing may linger
    // from the case before.
    for (const auto& [answer, told, line] : cases) {
        Send(Turn());
        ServerActionDataMonopoly offer = Data(Server::OfferTile);
        offer.ints = {18, 250, 35};
        offer.strings = {"ونک"};
        Send(offer);
        ui.WaitFor("tilePanel/=ونک");
        // With no answer the panel stays open, and it is the next turn that has to close it.
        if (*answer) ui.Click(answer);
        ServerActionDataMonopoly next = Turn("reza");
        next.text = told;
        Send(next);
        EXPECT_EQ(ui.TextOf("narration"), line) << answer << " " << told;
        EXPECT_FALSE(ui.IsShown("tilePanel")) << answer;
    }
    ui.Resize(360, 640);
    ui.SavePicture("monopoly-offer-lapsed-small");
}

}  // namespace
}  // namespace pelmix::monopoly
