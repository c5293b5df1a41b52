/*
 * Drives a carrom table in an offline client as a server would, and checks what it draws,
 * simulates and sends. The fixture keeps the server's side as a Match with its own board: Seat
 * makes it, and the Send helpers turn its present state into records for the table. A test
 * therefore changes the match first and sends afterwards. Time passes through the app's loop, so
 * replays are stepped by Advance, and the table's board is compared with the match's once both
 * have come to rest.
 */
#include <gmock/gmock.h>

#include "client/core/game_hand_off.h"
#include "games/board/carrom/table/carrom_table.h"
#include "games/board/carrom/table/client_entry.h"
#include "testing/client/offline_client.h"

namespace pelmix::carrom {
namespace {

using namespace decimal_literals;

// The first test expects this id in the strike the table sends, so it has to be the user that
// LogIn logs in.
const std::string Me = "1001";

struct CarromTableTest : testing::Test {
    CarromTableTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}, {"mina", "مینا"}, {"robot7", "نیما"}});
    }

    // The server's match, whose records the table is sent.
    void Seat(const std::vector<std::string>& players, CarromGameMode mode = CarromGameMode::Classic) {
        // Nothing is sent here: the table learns of the new seats from the next record.
        match = NewMatch(players, mode, DefaultTargetScore);
    }
    ServerActionData Record(CaromServerAction action, const std::string& turn) {
        // ClientId stays Me even when another player strikes; `turn` carries who is on turn or
        // striking.
        ServerActionData data{
            .RoomId = "555", .ClientId = Me, .Turn = turn, .GameMode = match.Mode, .ServerAction = action};
        for (const Client& client : match.Clients) {
            // The name is filled with the id, while the winners test expects سارا and مینا, so the
            // names on show have to come from the room.
            data.Clients.push_back({.id = client.ClientId,
                                    .name = client.ClientId,
                                    .team = client.Team,
                                    .rotation = float(client.Rotation),
                                    .score = client.Score});
        }
        return data;
    }
    void Send(const ServerActionData& data) {
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = data});
    }
    void SendCoins(const std::string& turn) {
        ServerActionData data = Record(CaromServerAction::UpdateCoins, turn);
        data.Coins = CoinsOf(*match.Board);
        Send(data);
    }
    void SendTurn(const std::string& turn) {
        // The result is dereferenced unchecked, so `turn` must be one of the seated players.
        const auto holder = std::ranges::find(match.Clients, turn, &Client::ClientId);
        ServerActionData data = Record(CaromServerAction::SetTurn, turn);
        data.StrikePosition = holder->StrikerPosition;
        Send(data);
    }
    // Another's strike as the server tells it, struck on the server's own board too.
    void SendStrike(const std::string& by, const BoardStrike& made) {
        ServerActionData strike = Record(CaromServerAction::Strike, by);
        strike.StrikeAngle = made.Angle;
        strike.StrikePower = made.Power;
        strike.StrikePosition = made.Position;
        Send(strike);
        // This only sets the server's striker going. The test has to play the board to rest itself
        // before comparing it with the table's.
        match.Board->Strike(made.Position, made.Angle, made.Power);
    }
    CarromTable& Table() { return dynamic_cast<CarromTable&>(*app.Client.Games().TableOf(GameKey)); }
    // The view position of a drawn coin.
    simphys::FloatVector2 Drawn(int coin) {
        const QString key = QString("coin:%1").arg(coin);
        return {ui.Property(key, "viewX").toFloat(), ui.Property(key, "viewY").toFloat()};
    }

    // The window is built on app.Client, so `app` has to be declared before `ui`; it is then also
    // destroyed after it.
    OfflineClient app{{ClientEntry()}};
    RoomRecord room;
    Match match;
    ClientWindow ui{app.Client};
};

TEST_F(CarromTableTest, TheBoardIsTurnedForTheSeatAndAPullStrikesFromThere) {
    Seat({"reza", Me});
    SendCoins("reza");
    SendTurn(Me);
    ui.WaitFor("pin");
    // Seat 1 of two sees the board half turned.
    const simphys::FloatVector2 coin = Drawn(1);
    // Coin 1 lies at (-0.0896, -0.3609) on the unturned board, and a half turn negates both
    // coordinates.
    EXPECT_NEAR(coin.X, 0.0896, 1e-5);
    EXPECT_NEAR(coin.Y, 0.3609, 1e-5);
    ui.SavePicture("carrom-aiming");

    // The knob to the far right, then a full pull straight down from the striker: straight up the screen.
    ui.Press("pin");
    ui.MoveBy({200, 0});
    ui.Release();
    // The board's width spans 5.15 units, so on a board 515 pixels wide the striker's centre would
    // be 141 pixels right of the middle. `x` is the left edge, hence the added half width.
    EXPECT_NEAR(ui.Property("striker", "x").toDouble() + ui.Property("striker", "width").toDouble() / 2,
                ui.Property("board", "width").toDouble() / 2 + 1.41 * ui.Property("board", "width").toDouble() / 5.15,
                1);
    ui.Press("strikerTouch");
    ui.MoveBy({0, 150});
    ui.SavePicture("carrom-pulling");
    ui.Release();
    const auto sent = app.TakeSent<Net_CaromData>();
    ASSERT_THAT(sent, testing::SizeIs(1));
    const ClientActionData& strike = sent[0].clientActionData;
    EXPECT_EQ(std::string(strike.ClientId), Me);
    EXPECT_EQ(std::string(strike.RoomId), "555");
    // The strike goes out in the seat's own terms: 1.41 along its baseline and an angle of about
    // 0, although the board is half turned for this seat.
    EXPECT_FLOAT_EQ(strike.StrikePos, 1.41f);
    EXPECT_NEAR(strike.StrikeAngle, 0, 0.5);
    EXPECT_FLOAT_EQ(strike.StrikePower, 0.2f);
    // The player's own strike runs at once, without an answer from the server or the wait that
    // another's strike gets.
    EXPECT_TRUE(Table().Simulating());
    EXPECT_FALSE(ui.IsShown("pin"));
}

// The table replays another's strike two seconds after it comes, and ends on the server's own digits.
TEST_F(CarromTableTest, AReplayEndsWhereTheServersBoardEnds) {
    Seat({Me, "reza", "mina", "robot7"});
    SendCoins("reza");
    SendTurn("reza");
    // Seat 1 of four is reza. The strike is turned into board terms once, and the same values go
    // to the table and to the server's board.
    const BoardStrike made = StrikeInBoardTerms(1, 4, 0.5f, 10, 0.19f);
    SendStrike("reza", made);
    StrikeRun server(*match.Board);
    while (server.Advance(StrikeRun::Batch)) {
    }

    // At 1.5 seconds the ring is up but nothing moves; the further 0.6 passes the two-second mark,
    // and the strike is made.
    app.Loop.Advance(std::chrono::milliseconds(1500));
    EXPECT_TRUE(ui.IsShown("aimRing"));
    EXPECT_FALSE(Table().Simulating());
    app.Loop.Advance(std::chrono::milliseconds(600));
    EXPECT_TRUE(Table().Simulating());
    ASSERT_TRUE(app.Loop.AdvanceUntil([&] { return !Table().Simulating(); }, std::chrono::seconds(120)));
    for (int k = 0; k < CoinCount; ++k) {
        // Compared exactly, not within a tolerance: the boards must agree to the last digit, or
        // later strikes would drift apart.
        EXPECT_EQ(Table().Board().Coins[k].Entity.Position, match.Board->Coins[k].Entity.Position) << k;
        EXPECT_EQ(Table().Board().Coins[k].Pocketed, match.Board->Coins[k].Pocketed) << k;
    }
    EXPECT_EQ(Table().Board().Striker.Entity.Position, match.Board->Striker.Entity.Position);
    ui.SavePicture("carrom-after-replay");
}

// A table whose slow frames held its replay back gets the server's next word while its coins still move: the server's
// coins, when the strike pocketed some, and the next turn. The coins rest then where the server's rest, and the line
// says whose turn it is, never that they move.
TEST_F(CarromTableTest, TheServersNextWordEndsAReplayStillUnderWay) {
    Seat({Me, "reza"});
    SendCoins("reza");
    // Both passes use one table and one match, so the second strike starts from where the first
    // left the coins, and a difference left over would show again.
    for (const bool coinsFirst : {true, false}) {
        SCOPED_TRACE(coinsFirst ? "the coins, then the turn" : "the turn alone");
        SendTurn("reza");
        const BoardStrike made = StrikeInBoardTerms(1, 2, coinsFirst ? 0.5f : -0.3f, coinsFirst ? 10 : -15, 0.19f);
        SendStrike("reza", made);
        (void)PlayToRest(*match.Board);
        ASSERT_TRUE(app.Loop.AdvanceUntil([&] { return Table().Simulating(); }, std::chrono::seconds(5)));
        // At sixty steps a second this is about six steps, far too few for the coins to have come
        // to rest.
        app.Loop.Advance(std::chrono::milliseconds(100));
        ASSERT_TRUE(Table().Simulating()) << "the replay still under way";

        if (coinsFirst) {
            SendCoins(Me);
            EXPECT_FALSE(Table().Simulating());
            // Between the coins and the turn the line is empty: the replay is over, but nobody has
            // been given the turn yet.
            EXPECT_EQ(Table().property("status").toString(), "");
        }
        SendTurn(Me);
        EXPECT_FALSE(Table().Simulating());
        for (int k = 0; k < CoinCount; ++k) {
            // In the second pass no coins were sent, so these positions can only come from the
            // table playing its own replay to the end when the turn arrives.
            EXPECT_EQ(Table().Board().Coins[k].Entity.Position, match.Board->Coins[k].Entity.Position) << k;
        }
        // A second more lets any leftover tick of the ended replay run, which must not overwrite
        // the line or take the turn away.
        app.Loop.Advance(std::chrono::seconds(1));
        EXPECT_EQ(Table().property("status").toString(), "نوبت شماست");
        EXPECT_TRUE(Table().Aiming());
        EXPECT_TRUE(ui.IsShown("pin"));
    }
}

TEST_F(CarromTableTest, AHighlightLastsOneTurnAndAStrayIndexIsIgnored) {
    // Seat 1 of four: the board is turned a quarter round.
    Seat({"reza", Me, "mina", "robot7"});
    SendCoins(Me);
    // The same coin at (-0.0896, -0.3609), turned a quarter counter-clockwise: (x, y) becomes (-y,
    // x), which gives (0.3609, -0.0896).
    EXPECT_NEAR(Drawn(1).X, 0.3609, 1e-5);
    EXPECT_NEAR(Drawn(1).Y, -0.0896, 1e-5);
    ServerActionData highlight = Record(CaromServerAction::HighlightHole, Me);
    // The board has four pockets, 0 to 3, so 9 names none of them.
    highlight.intData = 9;
    Send(highlight);
    EXPECT_FALSE(ui.IsShown("hole:0") && ui.Property("hole:0", "visible").toBool());
    highlight.intData = 2;
    Send(highlight);
    ui.WaitFor("hole:2");
    // The first turn after the highlight keeps the pocket lit, as that is the turn in which the
    // queen can be covered; the next one clears it.
    SendTurn(Me);
    EXPECT_TRUE(ui.IsShown("hole:2"));
    ui.SavePicture("carrom-side-seat-highlight");
    SendTurn("reza");
    ui.WaitForGone("hole:2");
}

TEST_F(CarromTableTest, ASpectatorIsToldThatHeWatches) {
    // The room travels with every message, so the flag is set before the first is sent. Me is also
    // missing from the match's seats.
    room.users[0].IsSpectator = true;
    Seat({"reza", "mina"});
    SendCoins("reza");
    SendTurn("reza");
    ui.WaitFor("watching");
    EXPECT_FALSE(ui.IsShown("pin"));
    ui.SavePicture("carrom-spectator");
    ui.Resize(360, 640);
    ui.SavePicture("carrom-spectator-small");
}

TEST_F(CarromTableTest, TheWinnersShowAndTheNextGameStartsAfresh) {
    Seat({Me, "reza", "mina", "robot7"}, CarromGameMode::Freestyle);
    // Seats 0 and 2 are partners, so both carry the team's score. Record copies it, so it has to
    // be set before sending.
    match.Clients[0].Score = match.Clients[2].Score = 150;
    SendCoins(Me);
    SendTurn("mina");
    EXPECT_EQ(ui.TextOf("player:mina/counter"), "امتیاز 150");
    ui.SavePicture("carrom-four");
    ServerActionData ended = Record(CaromServerAction::GameEnded, Me);
    // For the end of a game this is the winning team: team 0 holds seats 0 and 2, Me and mina.
    ended.intData = 0;
    Send(ended);
    EXPECT_EQ(ui.TextOf("winnerText"), "برندگان:\nسارا\nمینا");
    ui.SavePicture("carrom-winners");
    ui.Resize(360, 640);
    ui.SavePicture("carrom-winners-small");

    // The next game in the same room, with other seats: a new board and no winners.
    Seat({"reza", Me});
    match.Board->Coins[3].Pocketed = true;
    SendCoins("reza");
    ui.WaitForGone("winners");
    EXPECT_FALSE(Table().Board().Coins[5].Pocketed);
    // Me has moved from seat 0 to seat 1 of two; a table that kept the old rotation would draw
    // this coin at -0.0896.
    EXPECT_NEAR(Drawn(1).X, 0.0896, 1e-5);
    SendTurn(Me);
    ui.SavePicture("carrom-aiming-small");
}

}  // namespace
}  // namespace pelmix::carrom
