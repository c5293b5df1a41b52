#include <gmock/gmock.h>

#include "games/board/monopoly/table/client_entry.h"
#include "games/board/monopoly/table/monopoly_table.h"
#include "testing/client/offline_client.h"

namespace pelmix::monopoly {
namespace {

const std::string Me = "1001";

struct MonopolyBoardTest : testing::Test {
    MonopolyBoardTest() {
        app.LogIn();
        room.room.Roomid = "555";
        room.room.roomType = GameKey;
        room.roomStatus = RoomStatus::InGame;
        for (const auto& [id, name] :
             {std::pair<std::string, std::string>(Me, "سارا"), {"reza", "رضا"}, {"nima", "نیما"}}) {
            SessionUser& user = room.users.emplace_back();
            user.Profile.UserId = id;
            user.Profile.Name = name;
        }
    }

    ServerActionDataMonopoly Data(ServerActionMonopoly action, const std::string& turn = Me) {
        ServerActionDataMonopoly data{.RoomId = "555", .ClientId = Me, .Turn = turn, .ServerAction = int(action)};
        data.Clients = {
            {Me, "سارا", 12, 1000, 0, 1400}, {"reza", "رضا", 3, 850, 0, 1250}, {"nima", "نیما", 20, 1100, 2, 1100}};
        data.round = -1;
        data.net = 10000;
        return data;
    }
    void Send(const ServerActionDataMonopoly& data) {
        app.Receive(
            Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = Net_MonopolyData{.serverActionData = data}});
    }
    std::vector<int> Sent() {
        std::vector<int> actions;
        for (const auto& m : app.TakeSent<Net_MonopolyData>()) actions.push_back(m.clientActionData.ClientAction);
        return actions;
    }

    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
};

TEST_F(MonopolyBoardTest, NamesAreEscapedAndColouredInTheNarration) {
    const QString text = Narrate("<P1> پرداخت <P7> <b>", {"a", "<i>x</i>"});
    EXPECT_TRUE(text.contains("&lt;i&gt;x&lt;/i&gt;"));
    EXPECT_TRUE(text.contains(SeatColor(1)));
    EXPECT_TRUE(text.contains("&lt;P7&gt;"));
    EXPECT_TRUE(text.contains("&lt;b&gt;"));
}

TEST_F(MonopolyBoardTest, ARollABuyAndAReturningTableWithOwners) {
    ServerActionDataMonopoly turn = Data(ServerActionMonopoly::SetTurn);
    turn.owners.assign(BoardSize, Text(""));
    turn.levels.assign(BoardSize, 0);
    turn.owners[12] = Me;
    turn.owners[13] = Me;
    turn.owners[14] = Me;
    turn.levels[12] = 1;
    turn.owners[5] = "reza";
    turn.owners[27] = "nima";
    Send(turn);
    ui.WaitFor("roll");
    ui.SavePicture("monopoly-turn");
    ui.Click("roll");
    EXPECT_THAT(Sent(), testing::ElementsAre(int(ClientActionMonopoly::RollDice)));

    ServerActionDataMonopoly offer = Data(ServerActionMonopoly::OfferTile);
    offer.ints = {16, 250, 35};
    offer.strings = {"عباس\u200cآباد"};
    offer.Clients[0].pawn = 16;
    Send(offer);
    ui.WaitFor("buy");
    ui.SavePicture("monopoly-offer");
    ui.Click("buy");
    EXPECT_THAT(Sent(), testing::ElementsAre(int(ClientActionMonopoly::BuyPlace)));

    // My own tile asks for its sell panel.
    Send(turn);
    ui.Click("sell");
    EXPECT_EQ(ui.Property("square:13", "marked"), true);
    ui.Click("square:12");
    EXPECT_THAT(Sent(), testing::ElementsAre(int(ClientActionMonopoly::ProceedSellPlace)));
}

TEST_F(MonopolyBoardTest, AReceivedOfferIsAcceptedByAClick) {
    ServerActionDataMonopoly turn = Data(ServerActionMonopoly::SetTurn, "reza");
    turn.owners.assign(BoardSize, Text(""));
    turn.levels.assign(BoardSize, 0);
    turn.owners[1] = "reza";
    turn.owners[9] = Me;
    Send(turn);
    ServerActionDataMonopoly offer = Data(ServerActionMonopoly::TradeOffer, "reza");
    offer.ints = {50, 0, 1, 1, 1, 9};
    offer.strings = {"رضا"};
    Send(offer);
    ui.WaitFor("accept");
    ui.SavePicture("monopoly-trade-offer");
    ui.Click("accept");
    EXPECT_THAT(Sent(), testing::ElementsAre(int(ClientActionMonopoly::TradeAccept)));
}

TEST_F(MonopolyBoardTest, AnOfferIsPutTogetherByClicks) {
    ServerActionDataMonopoly turn = Data(ServerActionMonopoly::SetTurn);
    turn.owners.assign(BoardSize, Text(""));
    turn.levels.assign(BoardSize, 0);
    turn.owners[9] = Me;
    turn.owners[1] = "reza";
    Send(turn);
    ServerActionDataMonopoly start = Data(ServerActionMonopoly::TradeStart);
    start.strings = {Me};
    Send(start);
    ui.WaitFor("partner:1");
    ui.SavePicture("monopoly-trade-partner");
    ui.Click("partner:1");
    std::vector<Net_MonopolyData> sent = app.TakeSent<Net_MonopolyData>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].clientActionData.intData, 1);
    ServerActionDataMonopoly props = Data(ServerActionMonopoly::TradePlayerProperties);
    props.ints = {1000, 850, 1};
    props.strings = {"reza"};
    Send(props);
    ui.WaitFor("sendOffer");
    ui.Click("square:9");
    ui.Click("square:1");
    ui.Click("square:5");  // the bank's: not in the offer
    ui.Click("ask");
    ui.SavePicture("monopoly-trade-compose");
    ui.Click("sendOffer");
    sent = app.TakeSent<Net_MonopolyData>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].clientActionData.ClientAction, int(ClientActionMonopoly::TradeSendOffer));
    EXPECT_THAT(sent[0].clientActionData.ints, testing::ElementsAre(0, 50, 1, 1, 9, 1));
}

}  // namespace
}  // namespace pelmix::monopoly
