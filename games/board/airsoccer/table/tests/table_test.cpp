/*
 * Drives the real table through an offline client: the fixture builds server records, feeds them
 * in as if received, and the tests press, drag and click in the window. What the player does is
 * checked in the messages the client sent, and what the server does in the properties and panels
 * on screen. Each game begins with the discs' places and then a turn, the order that `SendPlaces`
 * and `SendTurn` follow in the tests. Time moves by advancing the loop, so lead-ins and swings are
 * checked at chosen moments.
 */
#include <gmock/gmock.h>

#include "client/core/game_hand_off.h"
#include "games/board/airsoccer/rules.h"
#include "games/board/airsoccer/table/airsoccer_table.h"
#include "games/board/airsoccer/table/client_entry.h"
#include "testing/client/offline_client.h"

namespace pelmix::airsoccer {
namespace {

using namespace std::chrono_literals;
using namespace decimal_literals;

const std::string Me = "1001";

// `Record` and `Send` read the flags and the room afresh at each call, so a test must change them
// before it sends its first record.
struct AirSoccerTableTest : testing::Test {
    AirSoccerTableTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}});
        // Both users play by default; the spectator test takes this back for the viewer.
        for (SessionUser& user : room.users) user.IsGamer = true;
    }

    // A record as the server builds it; `meFirst` puts the viewer at player 0 (team 0).
    AirSoccerServerActionData Record(AirSoccerServerAction action, const std::string& turn = Me) const {
        // An empty `ClientId` is how a record addresses one who only watches.
        AirSoccerServerActionData data{
            .RoomId = "555", .ClientId = spectator ? "" : Me, .Turn = turn, .ServerAction = action};
        const std::string first = meFirst ? Me : "reza", second = meFirst ? "reza" : Me;
        // Team 1 always carries the rotation of 180 degrees, whichever of the two players holds
        // it, so `meFirst` alone decides whether the viewer sees the field turned.
        data.Clients = {{.id = first, .name = first == Me ? "سارا" : "رضا", .team = 0},
                        {.id = second, .name = second == Me ? "سارا" : "رضا", .team = 1, .rotation = 180}};
        return data;
    }
    void Send(const AirSoccerServerActionData& data) {
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = Net_AirSoccerData{.serverData = data}});
    }
    // Discs 0 to 4 take their places from `formation0` and 5 to 9 from `formation1`. `receiver` is
    // the disc that swings round the ball to its place; -1 names none.
    void SendPlaces(int formation0, int formation1, int receiver = -1) {
        AirSoccerServerActionData data = Record(AirSoccerServerAction::UpdateDefenders);
        std::vector<AirSoccerCoinData> discs;
        for (int disc = 0; disc < DiscCount; ++disc) {
            const Vector2 place = FormationPlace(disc, disc < DiscsPerTeam ? formation0 : formation1);
            discs.push_back({.position = {place.X, place.Y}});
        }
        data.Defenders = discs;
        data.intData = receiver;
        Send(data);
    }
    // With `intData` at -1 the captain gets the formation selector; with 0 it is a playing turn.
    // `floatData` is the time left, here the full 15 seconds.
    void SendTurn(int intData, const std::string& turn = Me) {
        AirSoccerServerActionData data = Record(AirSoccerServerAction::SetTurn, turn);
        data.intData = intData;
        data.floatData = 15;
        data.boolData = true;
        Send(data);
    }
    AirSoccerTable& Table() { return dynamic_cast<AirSoccerTable&>(*app.Client.Games().TableOf(GameKey)); }
    // Pixels in one field unit, since the field is drawn 5.8 units wide. It is worked out at each
    // call because the window may have been resized.
    double Unit() { return ui.Property("field", "width").toDouble() / 5.8; }

    // The order matters: `ui` is built from `app.Client`, so `app` must be constructed before it
    // and destroyed after it.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    bool meFirst = true;
    bool spectator = false;
};

TEST_F(AirSoccerTableTest, TheCaptainChoosesAFormationAndApplyClosesTheSelector) {
    SendPlaces(0, 0);
    SendTurn(-1);
    ui.WaitFor("formations");
    ui.WaitFor("formation:4");
    // Nothing is chosen when the selector opens, so there is nothing to apply until a formation is
    // clicked.
    EXPECT_FALSE(ui.Property("apply", "enabled").toBool());
    ui.SavePicture("airsoccer-formations");
    ui.Resize(360, 640);
    ui.SavePicture("airsoccer-formations-small");
    ui.Click("formation:2");
    EXPECT_TRUE(ui.Property("formation:2", "chosen").toBool());
    ui.Click("apply");
    const auto sent = app.TakeSent<Net_AirSoccerData>();
    ASSERT_THAT(sent, testing::SizeIs(1));
    EXPECT_EQ(sent[0].clientData.ClientAction, AirSoccerClientAction::UpdateFormations);
    // For this action `strikerIndex` carries the chosen formation, not a disc.
    EXPECT_EQ(sent[0].clientData.strikerIndex, 2);
    EXPECT_EQ(sent[0].clientData.ClientId, Me);
    ui.WaitForGone("formations");
    Send(Record(AirSoccerServerAction::Wait));
    ui.WaitFor("wait");
    ui.SavePicture("airsoccer-wait");
}

TEST_F(AirSoccerTableTest, APullBackStrikesAwayFromTheFingerAndTellsTheServer) {
    SendPlaces(0, 0);
    SendTurn(0);
    ui.WaitFor("yourTurn");
    ui.WaitFor("disc:3/helper");
    // A short pull strikes nothing.
    ui.Drag("disc:3", {0, 0.25 * Unit()});
    EXPECT_TRUE(app.TakeSent<Net_AirSoccerData>().empty());
    ui.Press("disc:3");
    ui.MoveBy({0, 0.7 * Unit()});
    ui.WaitFor("aimRing");
    ui.WaitFor("hitMarker");
    ui.SavePicture("airsoccer-aim");
    // The two moves add up to a pull of 1.5 units, past the one unit at which power stops growing.
    // The expected power below is therefore the capped 0.7 × 0.2 = 0.14.
    ui.MoveBy({0, 0.8 * Unit()});
    ui.Release();
    const auto sent = app.TakeSent<Net_AirSoccerData>();
    ASSERT_THAT(sent, testing::SizeIs(1));
    const AirSoccerClientActionData& strike = sent[0].clientData;
    EXPECT_EQ(strike.ClientAction, AirSoccerClientAction::Strike);
    EXPECT_EQ(strike.strikerIndex, 3);
    // Pulling straight down strikes straight up, which is angle 0; the two degrees allow for
    // whole-pixel pointer places.
    EXPECT_NEAR(strike.StrikeAngle, 0, 2);
    // A pull of one unit or more gives the most power.
    EXPECT_FLOAT_EQ(strike.StrikePower, 0.7f * AirSoccerTable::StrikePower);
    EXPECT_FALSE(ui.IsShown("disc:3/helper"));
}

TEST_F(AirSoccerTableTest, ATurnOneComesBackToShowsWhatIsLeftOfIt) {
    SendPlaces(0, 0);
    AirSoccerServerActionData turn = Record(AirSoccerServerAction::SetTurn);
    // The record is built by hand because `SendTurn` always gives the full time. The length of the
    // turn must stay whole while only the remainder drops to 6, or a clock drawn from the two
    // would start full.
    turn.floatData = 6;
    Send(turn);
    ui.WaitFor("yourTurn");
    EXPECT_NEAR(Table().property("turnSeconds").toDouble(), TurnSeconds, 1e-3);
    EXPECT_NEAR(Table().property("turnSecondsLeft").toDouble(), 6, 1e-3);
}

TEST_F(AirSoccerTableTest, TheSecondSideSeesTheFieldTurnedAndStrikesInItsOwnView) {
    meFirst = false;
    SendPlaces(0, 0);
    SendTurn(0);
    // A greater window y is lower on the screen.
    ui.WaitFor("yourTurn");
    // Disc 5 stands at (0, 3.875) on the field, which this viewer sees at the bottom.
    EXPECT_GT(ui.Property("disc:5", "y").toDouble(), ui.Property("disc:0", "y").toDouble());
    ui.Press("disc:8");
    ui.MoveBy({0, 1.2 * Unit()});
    ui.Release();
    const auto sent = app.TakeSent<Net_AirSoccerData>();
    ASSERT_THAT(sent, testing::SizeIs(1));
    // The angle is sent as the viewer sees it: a strike up his own screen is 0, though on the
    // unturned field it runs towards -y.
    EXPECT_NEAR(sent[0].clientData.StrikeAngle, 0, 2);
    ui.SavePicture("airsoccer-second-side");
}

TEST_F(AirSoccerTableTest, ASpectatorReplaysAStrikeTwoSecondsAfterItCame) {
    spectator = true;
    // The room's user and the record must agree that the viewer only watches, so both are changed
    // before anything is sent.
    room.users[0].IsSpectator = true;
    room.users[0].IsGamer = false;
    SendPlaces(0, 0);
    SendTurn(0, "reza");
    ui.WaitFor("watching");
    AirSoccerServerActionData strike = Record(AirSoccerServerAction::Strike, "reza");
    strike.strikerIndex = 3;
    strike.StrikePower = 0.2f;
    Send(strike);
    const double before = ui.Property("disc:3", "y").toDouble();
    // At 1.5 s the ring is growing and the disc must not have stirred. At 2.2 s the lead-in is
    // over, and the last 200 ms give the physics time to move the disc visibly up the screen.
    app.Loop.Advance(1500ms);
    ui.WaitFor("aimRing");
    EXPECT_DOUBLE_EQ(ui.Property("disc:3", "y").toDouble(), before);
    app.Loop.Advance(700ms);
    ui.WaitForGone("aimRing");
    app.Loop.Advance(200ms);
    EXPECT_LT(ui.Property("disc:3", "y").toDouble(), before);
    ui.SavePicture("airsoccer-spectator");
}

TEST_F(AirSoccerTableTest, ThePassReceiverSwingsRoundTheBallAndEndsOnTheServersPlace) {
    SendPlaces(0, 0);
    SendTurn(0);
    AirSoccerServerActionData data = Record(AirSoccerServerAction::UpdateDefenders);
    std::vector<AirSoccerCoinData> discs;
    for (int disc = 0; disc < DiscCount; ++disc) {
        const Vector2 place = FormationPlace(disc, 0);
        discs.push_back({.position = {place.X, place.Y}});
    }
    // Disc 4 goes from (0.65, -1.25) to (0, -1.4) round the ball at the centre spot.
    discs[4].position = {0, -1.4_dec};
    data.Defenders = discs;
    data.intData = 4;
    Send(data);
    app.Loop.Advance(500ms);
    const double halfway = ui.Property("disc:4", "x").toDouble();
    const double centre = ui.Property("field", "x").toDouble() + ui.Property("field", "width").toDouble() / 2;
    // The item's x is its left edge, so half the disc's width of 0.635 units is added to get its
    // centre. Half a second in, the disc must still be right of the middle line, which shows that
    // it did not jump.
    EXPECT_GT(halfway + 0.635 * Unit() / 2, centre);
    app.Loop.Advance(700ms);
    EXPECT_NEAR(ui.Property("disc:4", "x").toDouble() + 0.635 * Unit() / 2, centre, 1);
}

TEST_F(AirSoccerTableTest, TheEndShowsTheWinnersAndTheNextGameStartsAfresh) {
    SendPlaces(0, 0);
    SendTurn(0);
    AirSoccerServerActionData ended = Record(AirSoccerServerAction::GameEnded);
    // For the end of a game `intData` is the winning team, here the viewer's.
    ended.intData = 0;
    ended.Clients[0].score = 3;
    Send(ended);
    ui.WaitFor("end");
    EXPECT_THAT(ui.TextOf("winners"), testing::HasSubstr("سارا"));
    EXPECT_EQ(ui.TextOf("endHeading"), "شما بردید!");
    EXPECT_EQ(app.Notice(), "") << "the panel alone tells the result";
    ui.SavePicture("airsoccer-end");
    ui.Resize(360, 640);
    ui.SavePicture("airsoccer-end-small");
    // One who stays in the room sees the next game, not the old end.
    SendPlaces(0, 0);
    SendTurn(-1);
    ui.WaitForGone("end");
    ui.WaitFor("formations");
}

}  // namespace
}  // namespace pelmix::airsoccer
