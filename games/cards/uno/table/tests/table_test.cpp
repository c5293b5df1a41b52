#include <gmock/gmock.h>

#include "games/cards/uno/table/client_entry.h"
#include "games/cards/uno/table/uno_table.h"
#include "testing/client/offline_client.h"

namespace pelmix::uno {
namespace {

const std::string Me = "1001";

struct UnoTableTest : testing::Test {
    void Seat(int players) {
        app.LogIn();
        room.room.Roomid = "555";
        room.room.roomType = GameKey;
        room.roomStatus = RoomStatus::InGame;
        const char* names[] = {"رضا",  "مریم",  "Nima_77", "علی",  "سارا", "Parisa", "حسین", "زهرا",
                               "کاوه", "Leila", "مهدی",    "نگار", "امید", "Sina",   "یاس",  "آرش"};
        for (int seat = 0; seat < players; ++seat) {
            SessionUser& user = room.users.emplace_back();
            user.Profile.UserId = seat == 0 ? Me : "p" + std::to_string(seat);
            user.Profile.Name = names[seat];
            if (seat > 0) view.OtherClients->push_back({.ClientId = user.Profile.UserId, .Cards = 7 - seat % 5});
        }
    }
    void Send(ServerAction action) {
        view.ServerAction = action;
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = view});
    }

    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    ServerActionData view{.RoomId = "555",
                          .ClientId = Me,
                          .InHandCards = Names{"red_7", "blue_skip", "wild1_wild", "green_draw", "yellow_reverse",
                                               "red_2", "wildDraw1_wildDraw"},
                          .OtherClients = std::vector<OtherClientData>(),
                          .LastPlayedCard = "red_5",
                          .Turn = Me};
};

TEST_F(UnoTableTest, PlaysAWildAndNamesItsColour) {
    Seat(4);
    view.PlayableCards = Names{"red_7", "wild1_wild", "red_2", "wildDraw1_wildDraw"};
    Send(ServerAction::SetTurn);
    ui.WaitFor("seat:p2/count");
    EXPECT_FALSE(ui.IsShown("hand/card:blue_skip"));  // Only what may be played shows in his turn.
    ui.SavePicture("uno-table");
    ui.Click("hand/card:wild1_wild");
    ui.WaitFor("colorPicker");
    ui.SavePicture("uno-colours");
    ui.Click("colorPicker/blue");
    const auto sent = app.TakeSent<Net_UnoPlay>();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].ClientActionData.PlayedCard, "wild1_wild");
    EXPECT_EQ(sent[1].ClientActionData.ClientAction, ClientAction::SelectColor);
    EXPECT_EQ(sent[1].ClientActionData.SelectedColor, CardColor::Blue);
    EXPECT_EQ(sent[1].ClientActionData.ClientId, Me);
}

TEST_F(UnoTableTest, SeatsSixteenAndShowsTheNamedColour) {
    Seat(16);
    view.Turn = "p5";
    view.Penalty = 4;
    view.LastPlayedCard = "wildDraw2_wildDraw";
    view.SelectedColor = CardColor::Green;
    view.IsRightCycle = true;
    for (int extra = 0; extra < 12; ++extra) view.InHandCards->push_back("blue_" + std::to_string(extra % 9 + 1));
    Send(ServerAction::ColorChanged);
    ui.WaitFor("named:green");
    ui.WaitFor("clockwise");
    EXPECT_EQ(ui.FindAll("count").size(), 15);
    ui.SavePicture("uno-sixteen");
    ui.Resize(360, 640);
    ui.SavePicture("uno-sixteen-small");
}

}  // namespace
}  // namespace pelmix::uno
