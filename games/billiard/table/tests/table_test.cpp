#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <cmath>
#include <numbers>
#include <set>

#include "client/core/game_hand_off.h"
#include "games/billiard/rules.h"
#include "games/billiard/table/billiard_table.h"
#include "games/billiard/table/client_entry.h"
#include "testing/client/offline_client.h"

namespace pelmix::billiard {
namespace {

using namespace std::chrono_literals;

const std::string Me = "1001", Rival = "reza", Watcher = "mina";

struct BilliardTableTest : testing::Test {
    BilliardTableTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "77", {{Me, "سارا"}, {Rival, "رضا"}});
    }

    template <class Record>
    void Send(BilliardServerAction action, const Record& record, int index = 0, bool spectator = false) {
        BilliardServerMessage message{.ClientId = spectator ? Me : (index == 0 ? Me : Rival),
                                      .RoomId = "77",
                                      .Clients = {{0, Me}, {1, Rival}},
                                      .Action = action,
                                      .ActionData = ActionText(record),
                                      .ClientIndex = spectator ? -1 : index,
                                      .IsSpectator = spectator};
        app.Receive(
            Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = Net_BilliardData{.ServerMessage = message}});
        QCoreApplication::processEvents();
    }
    BilliardTable& Table() { return static_cast<BilliardTable&>(app.Client.Games().TableOf(GameKey)->Panel()); }
    void Open(bool poolPoints = false) {
        Send(
            BilliardServerAction::Initialize,
            server_action::Initialize{
                0, {{0, Me}, {1, Rival}}, false, poolPoints, poolPoints ? ScorePair(std::vector{0, 0}) : std::nullopt});
        Send(BilliardServerAction::UpdateBalls, server_action::UpdateBalls{CueBallOf(rack), BallsOf(rack)});
        Turn(0, true);
    }
    void Turn(int player, bool breaking = false, bool inHand = false) {
        Send(BilliardServerAction::TurnChange,
             server_action::TurnChange{
                 .CurrentTurn = player,
                 .TimerTime = 30,
                 .CanMoveCue = inHand,
                 .IsBreaking = breaking,
                 .CueBallPosition = Table().Table() ? Table().Table()->CueBall->Position() : rack.CueBall->Position()});
    }
    std::vector<BilliardClientMessage> Sent(BilliardClientAction action) {
        for (const Net_BilliardData& data : app.TakeSent<Net_BilliardData>())
            if (data.ClientMessage) _sent.push_back(*data.ClientMessage);
        std::vector<BilliardClientMessage> found;
        for (const auto& message : _sent)
            if (message.Action == action) found.push_back(message);
        return found;
    }
    void Advance(Duration time) {
        for (Duration done{}; done < time; done += 16ms) {
            app.Loop.Advance(16ms);
            QCoreApplication::processEvents();
        }
    }
    // The server's record of a strike from the table as it stands.
    server_action::Strike StrikeOf(const BilliardPhysics& table, float angle, float power, Decimal hitX = {},
                                   Decimal hitY = {}) {
        return {.Balls = BallsOf(table),
                .CueBallPosition = table.CueBall->Position(),
                .StrikeAngle = angle,
                .StrikePower = power,
                .HitPointX = hitX,
                .HitPointY = hitY};
    }
    // Where the server's own run of that strike leaves the balls.
    static std::string ServerOutcome(const server_action::Strike& strike) {
        BilliardPhysics table;
        StrikeRecorder recorder(table);
        RunStrike(table, ReplaySetupOf(strike));
        return ActionText(StrikeResultOf(table, recorder.Record));
    }

    // The panel lies wholly beside the table, whose balls and pockets stay in sight and within reach.
    bool ClearOfTable(const QString& panel) {
        QQuickItem& item = ui.WaitFor(panel);
        QQuickItem& table = ui.WaitFor("table");
        return !item.mapRectToScene(item.boundingRect()).intersects(table.mapRectToScene(table.boundingRect()));
    }

    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    BilliardPhysics rack;
    std::vector<BilliardClientMessage> _sent;
};

// Each replayed strike reports, and leaves the phone's table, exactly what the server's run does; also after a
// replay that a new turn broke off with the balls still moving, and from a cue ball that rests on a cushion with spin.
TEST_F(BilliardTableTest, AReplayEndsWhereTheServersRunDoes) {
    Open();
    std::vector<client_action::StrikeResult> reports;
    const Subscription listening =
        Table().ReplayEnded.Subscribe([&](const client_action::StrikeResult& report) { reports.push_back(report); });
    const auto play = [&](const server_action::Strike& strike) {
        reports.clear();
        Send(BilliardServerAction::Strike, strike);
        for (int i = 0; i < 2000 && reports.empty(); ++i) Advance(16ms);
        ASSERT_THAT(reports, testing::SizeIs(1));
        EXPECT_EQ(ActionText(reports[0]), ServerOutcome(strike));
        EXPECT_EQ(ActionText(BallsOf(*Table().Table())), ActionText(reports[0].ColoredBalls));
    };
    std::set<std::string> heard;
    const Subscription hearing =
        app.Client.Events.SoundRequested.Subscribe([&](const std::string& name) { heard.insert(name); });
    play(StrikeOf(*Table().Table(), 90.3f, 1.0f));
    ASSERT_THAT(Sent(BilliardClientAction::StrikeResult), testing::SizeIs(1));
    // The cue, the balls meeting and the cushions.
    EXPECT_THAT(heard, testing::IsSupersetOf({"card", "tap", "tick"}));

    // A new turn stops a replay at once, without a report, whatever still moves.
    Turn(1);
    Send(BilliardServerAction::Strike, StrikeOf(*Table().Table(), 200, 0.9f, Decimal::FromUnscaled(-4, 1)), 0);
    Advance(400ms);
    ASSERT_TRUE(Table().Replaying());
    Turn(0);
    EXPECT_FALSE(Table().Replaying());
    EXPECT_THAT(Sent(BilliardClientAction::StrikeResult), testing::SizeIs(1));

    // The cue ball against the cushion, struck with side spin and draw from there.
    server_action::Strike fromCushion =
        StrikeOf(*Table().Table(), 10, 0.7f, Decimal::FromUnscaled(5, 1), Decimal::FromUnscaled(-6, 1));
    fromCushion.CueBallPosition = {Decimal::FromUnscaled(3604, 1), -200};
    play(fromCushion);
    play(StrikeOf(*Table().Table(), 271.5f, 0.35f, {}, Decimal::FromUnscaled(7, 1)));
}

TEST_F(BilliardTableTest, TheStrikersJitterNeverSendsAPowerBelowNothing) {
    Open();
    ui.WaitFor("powerBar");
    int none = 0;
    for (int stroke = 0; stroke < 25; ++stroke) {
        Turn(0);
        // Just past the least pull: about 0.2 % power before the jitter.
        ui.Press("powerBar");
        ui.MoveBy({0, 0.165 * ui.Property("felt", "width").toDouble() / 9.1});
        ui.Release();
    }
    const auto strikes = Sent(BilliardClientAction::Strike);
    ASSERT_THAT(strikes, testing::SizeIs(25));
    for (const auto& message : strikes) {
        const auto strike = ReadAction<client_action::Strike>(std::string_view(message.ActionData));
        ASSERT_TRUE(strike);
        EXPECT_GE(strike->StrikePower, 0.0f);
        EXPECT_LE(strike->StrikePower, 0.07f);
        EXPECT_NEAR(strike->StrikeAngle, 90, 0.1001);
        if (strike->StrikePower == 0) ++none;
    }
    EXPECT_GT(none, 0) << "some gentle strokes jitter below nothing";
    ui.SavePicture("billiard-aim");
}

TEST_F(BilliardTableTest, TheCueBallInHandIsPlacedBehindTheLineAndNeverWhereItWouldBeRefused) {
    Open();
    ui.WaitFor("ball:cue/movable");
    const QVector2D start = Table().ViewOf(CueView);
    Table().PressTable(start.x(), start.y());
    Table().MoveTable(start.x() + 1, 2);
    EXPECT_NEAR(Table().ViewOf(CueView).y(), -0.5 * BilliardTable::HalfLength, 1e-5) << "the kitchen";
    EXPECT_TRUE(ui.IsShown("kitchen"));
    Table().ReleaseTable();
    const QVector2D placed = Table().ViewOf(CueView);
    EXPECT_NEAR(placed.x(), start.x() + 1, 1e-5);
    // Dropped onto another ball, it goes back to where the drag began.
    Turn(0, false, true);
    const auto& ball = *Table().Table()->ColoredBalls[0];
    Table().PressTable(placed.x(), placed.y());
    Table().MoveTable((ball.Position().X / 100).ToFloat(), (ball.Position().Y / 100).ToFloat());
    ui.WaitFor("ball:cue/overlay");
    Table().ReleaseTable();
    EXPECT_EQ(Table().ViewOf(CueView), placed);
    EXPECT_FALSE(ui.IsShown("ball:cue/overlay"));

    // In hand after a foul of pool points, where it came to rest above the line: the turn's positions put it there
    // again, and the phone takes it back behind the line, so that its strike is not refused.
    server_action::TurnChange foul{.CurrentTurn = 0,
                                   .TimerTime = 30,
                                   .CanMoveCue = true,
                                   .CueBallPosition = {Decimal::FromUnscaled(324, 1), 257},
                                   .IsKitchenRestricted = true};
    Send(BilliardServerAction::Initialize,
         server_action::Initialize{0, {{0, Me}, {1, Rival}}, false, true, std::vector{0, 0}});
    Send(BilliardServerAction::TurnChange, foul);
    Send(BilliardServerAction::UpdateBalls,
         server_action::UpdateBalls{{ServerCueBallIndex, foul.CueBallPosition, false}, BallsOf(rack)});
    EXPECT_LE(Table().Table()->CueBall->Position().Y, Decimal::FromUnscaled(-3845, 1));
    ui.Press("powerBar");
    ui.MoveBy({0, 80});
    ui.Release();
    const auto strikes = Sent(BilliardClientAction::Strike);
    ASSERT_THAT(strikes, testing::SizeIs(1));
    EXPECT_LE(ReadAction<client_action::Strike>(std::string_view(strikes[0].ActionData))->CueBallPosition.Y,
              Decimal::FromUnscaled(-3845, 1));
}

// A spectator who first hears of the game mid-way asks for it whole and is shown the table as it stands.
TEST_F(BilliardTableTest, ASpectatorAsksForTheTableAndIsShownItWithTheCallOpen) {
    room.users[0].Profile.UserId = Watcher;
    SessionUser& me = room.users.emplace_back();
    me.Profile.UserId = Me;
    me.Profile.Name = "سارا";
    me.IsSpectator = true;
    Send(BilliardServerAction::StrikeUpdate, server_action::StrikeUpdate{30, 0, -3, 0, 0}, -1, true);
    const auto asked = Sent(BilliardClientAction::RequestInitialize);
    ASSERT_THAT(asked, testing::SizeIs(1));
    EXPECT_EQ(std::string(asked[0].RoomId), "77");

    server_action::FullStateSync state{.CurrentTurn = 1,
                                       .Strikes = 3,
                                       .ClientsBallType = {1, 0},
                                       .Balls = BallsOf(rack),
                                       .CueBall = CueBallOf(rack),
                                       .SelectedPocketIndex = 2,
                                       .TimerTime = 30};
    state.Balls[3].IsPocketed = state.Balls[9].IsPocketed = true;
    state.CueBall.Position = {100, -100};
    Send(BilliardServerAction::FullStateSync, state, -1, true);
    ui.WaitFor("watching");
    ui.WaitFor("ball:0");
    EXPECT_FALSE(ui.IsShown("ball:3"));
    ui.WaitFor("rail/rail:3");
    ui.WaitFor("rail/rail:9");
    ui.WaitFor("pocket:2/highlight");
    EXPECT_EQ(Table().ViewOf(CueView), QVector2D(1, -1));
    EXPECT_FALSE(ui.IsShown("powerBar"));
    EXPECT_TRUE(ui.IsShown("player:1"));
    // He follows the aim of the player on turn, and sends nothing of his own.
    Send(BilliardServerAction::StrikeUpdate, server_action::StrikeUpdate{30, 1, -2, 0.5f, 0}, -1, true);
    Advance(300ms);
    EXPECT_EQ(Table().ViewOf(CueView), QVector2D(1, -2));
    ui.WaitFor("aim:0");
    EXPECT_THAT(Sent(BilliardClientAction::StrikeUpdate), testing::IsEmpty());
    ui.SavePicture("billiard-spectator");
}

TEST_F(BilliardTableTest, APoolPointsCallIsSentOnceBallAndPocketAreChosenAndTheEndShowsTheScore) {
    Open(true);
    Send(BilliardServerAction::EnableProModeSelection,
         server_action::EnableProModeSelection{0, 30, rack.CueBall->Position(), false});
    ui.WaitFor("proPanel");
    ui.Click("pocket:4/choose");
    EXPECT_THAT(Sent(BilliardClientAction::SubmitProModeSelection), testing::IsEmpty());
    Table().ClickBall(5);
    const auto calls = Sent(BilliardClientAction::SubmitProModeSelection);
    ASSERT_THAT(calls, testing::SizeIs(1));
    EXPECT_EQ(std::string(calls[0].ActionData), ActionText(client_action::SubmitProModeSelection{5, 4}));
    ui.SavePicture("billiard-call");
    Send(BilliardServerAction::ProModeSelectionConfirmed, server_action::ProModeSelectionConfirmed{5, 4});
    ui.WaitForGone("proPanel");
    Send(BilliardServerAction::UpdateScores, server_action::UpdateScores{{6, 0}, 0, 6});
    ui.WaitFor("delta");
    Send(BilliardServerAction::GameEnded,
         server_action::GameEnded{0, GameEndReason::PoolPointsAllBallsCleared, std::vector{40, 25}, false});
    EXPECT_EQ(ui.TextOf("endPanel/result"), "بردید!  40 - 25");
    ui.SavePicture("billiard-end");
    ui.Resize(360, 640);
    ui.SavePicture("billiard-end-small");
}

// The eight ball's pocket: the player on turn taps one of the pockets; the called pocket stays lit through his turn,
// and in pro mode he may call only the eight ball once his group is cleared.
TEST_F(BilliardTableTest, TheEightBallsPocketIsCalledByATapAndStaysLitThroughTheTurn) {
    Open();
    Send(BilliardServerAction::EnablePocketSelection,
         server_action::EnablePocketSelection{0, 30, rack.CueBall->Position(), false});
    EXPECT_TRUE(ClearOfTable("pocketCall"));
    ui.Click("pocket:3/choose");
    const auto calls = Sent(BilliardClientAction::SelectPocket);
    ASSERT_THAT(calls, testing::SizeIs(1));
    EXPECT_EQ(std::string(calls[0].ActionData), ActionText(client_action::SelectPocket{3}));
    Send(BilliardServerAction::PocketSelected, server_action::PocketSelected{3});
    ui.WaitForGone("pocketCall");
    Turn(0);
    ui.WaitFor("pocket:3/highlight");
    EXPECT_FALSE(ui.IsShown("pocket:2/highlight"));

    // Pro mode, solids cleared: a tap on a stripe does nothing, the eight ball is chosen.
    Send(BilliardServerAction::Initialize, server_action::Initialize{0, {{0, Me}, {1, Rival}}, true, false, {}});
    std::vector<BallData> balls = BallsOf(rack);
    for (int i = 0; i < 7; ++i) balls[i].IsPocketed = true;
    Send(BilliardServerAction::UpdateBalls, server_action::UpdateBalls{CueBallOf(rack), balls});
    Send(BilliardServerAction::UpdateAvailableBalls, server_action::UpdateAvailableBalls{{0, 1}});
    Send(BilliardServerAction::EnableProModeSelection,
         server_action::EnableProModeSelection{0, 30, rack.CueBall->Position(), false});
    EXPECT_TRUE(ClearOfTable("proPanel"));
    ui.SavePicture("billiard-pro-call");
    ui.Resize(360, 640);
    EXPECT_TRUE(ClearOfTable("proPanel"));
    ui.SavePicture("billiard-pro-call-small");
    // Sideways the table lies across the window, whole, and its pockets still answer a tap.
    ui.Resize(640, 360);
    EXPECT_TRUE(ClearOfTable("proPanel"));
    QQuickItem& table = ui.WaitFor("table");
    const QRectF lying = table.mapRectToScene(table.boundingRect());
    EXPECT_GT(lying.width(), 1.5 * lying.height());
    EXPECT_TRUE(QRectF(0, 0, 640, 360).contains(lying)) << lying.x() << "," << lying.y() << " " << lying.width();
    ui.SavePicture("billiard-pro-call-sideways");
    Table().ClickBall(9);
    ui.Click("pocket:1/choose");
    EXPECT_FALSE(ui.Property("proPanel/submitCall", "enabled").toBool());
    ui.Resize(360, 640);
    Table().ClickBall(7);
    ui.Click("proPanel/submitCall");
    const auto pro = Sent(BilliardClientAction::SubmitProModeSelection);
    ASSERT_THAT(pro, testing::SizeIs(1));
    EXPECT_EQ(std::string(pro[0].ActionData), ActionText(client_action::SubmitProModeSelection{7, 1}));

    // A ball at a pocket's lip is chosen by a tap on it, although the pocket's touch area reaches over it.
    Send(BilliardServerAction::ProModeSelectionConfirmed, server_action::ProModeSelectionConfirmed{7, 1});
    const simphys::Vector2 lip = rack.Pockets[0]->Entity.Position * Decimal::FromDouble(0.93);
    balls[7].Position = lip;
    Send(BilliardServerAction::UpdateBalls, server_action::UpdateBalls{CueBallOf(rack), balls});
    Send(BilliardServerAction::EnableProModeSelection,
         server_action::EnableProModeSelection{0, 30, rack.CueBall->Position(), false});
    const QVector2D drawn((lip.X / 100).ToFloat(), (lip.Y / 100).ToFloat());
    Advance(300ms);
    ASSERT_LT((Table().ViewOf(7) - drawn).length(), 0.01f);
    const double width = ui.Property("felt", "width").toDouble(), height = ui.Property("felt", "height").toDouble();
    const double unit = width / 9.1;
    ui.ClickAt("felt", {(width / 2 + (lip.X / 100).ToDouble() * unit) / width,
                        (height / 2 - (lip.Y / 100).ToDouble() * unit) / height});
    EXPECT_EQ(ui.TextOf("proPanel/instruction"), "یک پاکت انتخاب کنید");

    // Her next call runs out: the turn and then the call pass to him, and the panel goes with them.
    Send(BilliardServerAction::EnableProModeSelection,
         server_action::EnableProModeSelection{0, 30, rack.CueBall->Position(), false});
    ui.WaitFor("proPanel");
    Turn(1);
    ui.WaitForGone("proPanel");
    Send(BilliardServerAction::EnableProModeSelection,
         server_action::EnableProModeSelection{1, 30, rack.CueBall->Position(), true});
    EXPECT_FALSE(ui.IsShown("proPanel"));
}

// The rival breaks first and pots a ball: the phone shows it roll onto the rail, both groups still open (the break
// gives none) and the rival on turn again, with no word of a group.
TEST_F(BilliardTableTest, ARivalsBreakThatPotsABallLeavesTheTableOpenAndHimOnTurn) {
    Send(BilliardServerAction::Initialize, server_action::Initialize{0, {{0, Me}, {1, Rival}}, false, false, {}});
    Send(BilliardServerAction::UpdateBalls, server_action::UpdateBalls{CueBallOf(rack), BallsOf(rack)});
    Turn(1, true);
    // One ball straight between the cue ball and the corner pocket at the head, nearer than any other.
    const auto pocket = std::ranges::min_element(rack.Pockets, [](const auto& a, const auto& b) {
        const Vector2 corner{-1000, -1000};
        return Distance(a->Entity.Position, corner) < Distance(b->Entity.Position, corner);
    });
    const Vector2 toPocket = (*pocket)->Entity.Position - BilliardPhysics::CueBallStart;
    constexpr int Potted = 2;
    server_action::Strike breaking = StrikeOf(
        rack, static_cast<float>(std::atan2(toPocket.Y.ToDouble(), toPocket.X.ToDouble()) * 180 / std::numbers::pi),
        0.98f);
    breaking.Balls[Potted].Position = BilliardPhysics::CueBallStart + toPocket * Decimal::FromUnscaled(4, 1);

    std::vector<client_action::StrikeResult> reports;
    const Subscription listening =
        Table().ReplayEnded.Subscribe([&](const client_action::StrikeResult& report) { reports.push_back(report); });
    Send(BilliardServerAction::Strike, breaking, 0);
    for (int i = 0; i < 2000 && reports.empty(); ++i) Advance(16ms);
    ASSERT_THAT(reports, testing::SizeIs(1));
    const client_action::StrikeResult& played = reports[0];
    ASSERT_TRUE(played.ColoredBalls[Potted].IsPocketed) << "the break pots the ball in its way";

    // The server's answer to a clean break that pots: the balls where they stopped, no groups, the same turn.
    Send(BilliardServerAction::UpdateBalls, server_action::UpdateBalls{played.CueBall, played.ColoredBalls});
    Send(BilliardServerAction::UpdateAvailableBalls, server_action::UpdateAvailableBalls{{std::nullopt, std::nullopt}});
    Turn(1);
    EXPECT_EQ(Table().Rail()->rowCount(), 1);
    ui.WaitFor(QString("rail:%1").arg(Potted));
    EXPECT_EQ(ui.TextOf("player:0/group"), "گروه: هنوز نه");
    EXPECT_EQ(ui.TextOf("player:1/group"), "گروه: هنوز نه");
    EXPECT_TRUE(ui.Property("player:1", "onTurn").toBool());
    EXPECT_FALSE(Table().MyTurn());
    EXPECT_FALSE(ui.IsShown("banner"));
    ui.SavePicture("billiard-rival-break-pots");
}

TEST_F(BilliardTableTest, BannersFollowOneAnother) {
    Open();
    Send(BilliardServerAction::ShowNotification, server_action::ShowNotification{BilliardNotification::CueBallPocket});
    Send(BilliardServerAction::ShowNotification, server_action::ShowNotification{BilliardNotification::CueBallNoHit});
    EXPECT_THAT(ui.TextOf("banner/~خطا"), testing::HasSubstr("در جیب افتاد"));
    ui.SavePicture("billiard-banner");
    Advance(2200ms);
    EXPECT_THAT(ui.Property("banner", "visible").toBool(), true);
    Advance(2200ms);
    EXPECT_FALSE(ui.IsShown("banner"));
}

// A wrong first ball is named by the rule it broke, from the strike that this phone played out.
TEST_F(BilliardTableTest, AWrongFirstBallIsNamed) {
    Open();
    // The eight ball alone in the cue ball's way up the table.
    rack.ColoredBalls[7]->Entity.Position = {0, -150};
    Send(BilliardServerAction::UpdateBalls, server_action::UpdateBalls{CueBallOf(rack), BallsOf(rack)});
    const auto strikeAndFoul = [&] {
        bool ended = false;
        const Subscription listening = Table().ReplayEnded.Subscribe([&](const auto&) { ended = true; });
        Send(BilliardServerAction::Strike, StrikeOf(*Table().Table(), 90, 0.3f));
        for (int i = 0; i < 2000 && !ended; ++i) Advance(16ms);
        ASSERT_TRUE(ended);
        Send(BilliardServerAction::ShowNotification,
             server_action::ShowNotification{BilliardNotification::CueBallHitOpponent});
    };
    strikeAndFoul();
    EXPECT_EQ(ui.TextOf("banner/~خطا"), "خطا: اول به توپ ۸ خورد");
    ui.Resize(360, 640);
    ui.SavePicture("billiard-eight-ball-first-small");

    // Called the ball beside it, in pro mode: the banner says the called ball was not the first.
    Advance(5s);
    Send(BilliardServerAction::UpdateBalls, server_action::UpdateBalls{CueBallOf(rack), BallsOf(rack)});
    Send(BilliardServerAction::ProModeSelectionConfirmed, server_action::ProModeSelectionConfirmed{3, 2});
    strikeAndFoul();
    EXPECT_EQ(ui.TextOf("banner/~خطا"), "خطا: اول به توپی جز توپ اعلام‌شده خورد");
}

TEST_F(BilliardTableTest, TheHitPointIsChosenOnTheLargeBall) {
    Open();
    ui.Click("hitPoint");
    ui.WaitFor("hitPanel");
    ui.ClickAt("bigBall", {0.5, 0.05});
    // The point opposite to the touch is the hit point; its marker sits under the finger.
    EXPECT_NEAR(Table().property("hitY").toDouble(), -0.9, 0.02);
    EXPECT_NEAR(Table().property("hitX").toDouble(), 0, 0.02);
    ui.SavePicture("billiard-hit-point");
    ui.Click("hitDone");
    ui.WaitForGone("hitPanel");
    ui.Resize(360, 640);
    ui.SavePicture("billiard-table-small");
}

}  // namespace
}  // namespace pelmix::billiard
