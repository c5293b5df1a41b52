/*
 * Drives the table in an offline client, with the test playing the server. A test changes the
 * fixture's room and game, sends both as one record, and then reads the shown items by name or
 * collects the messages that clicks and drags have produced. Animations and countdowns are
 * followed by advancing the client's loop, so what is checked depends on how much time has been
 * let pass since the last record. The drag arithmetic is also checked alone, without a window.
 */
#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include "games/action/arrowfell/table/arrowfell_table.h"
#include "games/action/arrowfell/table/client_entry.h"
#include "platform/files/files.h"
#include "testing/client/offline_client.h"

namespace pelmix::arrowfell {
namespace {

// The logged-in client has to be this user: a turn or a win under this id is expected to read as
// the player's own.
const std::string Me = "1001";

// The maps beside the program, as the table reads them.
const Map& FirstMap() {
    // Loaded once and kept until the program ends, so the returned reference stays good across
    // tests.
    static const MapSet maps = *MapSet::Load(ProgramFolder() / "content" / GameKey / MapsFileName);
    return maps.At(0);
}

TEST(ArrowfellAim, TheDragBackGivesAngleFacingAndPower) {
    // Dx and Dy are the pull on the screen, with y growing downwards. Power is 0.3 of the pull's
    // length, without the fraction: (100, 100) is 141.4 long and gives 42. The figure faces right
    // only for a pull to the left, so a Dx of 0 faces left.
    const struct {
        float Dx, Dy;
        int Angle, Power, FaceDir;
    } cases[] = {
        {-100, 0, 0, 30, 1},       // pulled left: shoots right, level
        {100, 100, 45, 42, -1},    // pulled right and down: shoots left and up
        {0, 50, 60, 15, -1},       // straight down: the steepest angle, to the left
        {-100, -100, -30, 42, 1},  // pulled up: aims down, no lower than -30
        {0, 0, 0, 0, -1},          // back to the start: no power
        {-5000, 0, 0, 100, 1},     // never beyond 100
    };
    for (const auto& c : cases) {
        const AimedShot aim = AimOf(c.Dx, c.Dy, 3, 0.3F);
        EXPECT_EQ(aim.Angle, c.Angle) << c.Dx << "," << c.Dy;
        EXPECT_EQ(aim.Power, c.Power) << c.Dx << "," << c.Dy;
        EXPECT_EQ(aim.FaceDir, c.FaceDir) << c.Dx << "," << c.Dy;
        // The speed follows from the rounded power, and limiting the angle to between -30 and 60
        // does not change it.
        EXPECT_NEAR(std::hypot(aim.Velocity.x, aim.Velocity.y), aim.Power * 0.3, 1e-3);
        // Without power the velocity is zero and has no side to compare.
        if (aim.Power > 0) EXPECT_EQ(aim.Velocity.x > 0, c.FaceDir > 0);
    }
}

// The common start of the board tests: a running room of two, with the client's own user as first
// player and so as host. The game is still in its set-up until StartBattle is called.
struct ArrowfellBoardTest : testing::Test {
    ArrowfellBoardTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}});
        // Seats follow the order of the users, which is also the order of the players in the game
        // below.
        for (int seat = 0; seat < std::ssize(room.users); ++seat) room.users[seat].SeatIndex = seat;
        game = NewGame("555", {Me, "reza"});
    }
    // Changes to room or game reach the table only through this call, which sends both whole, as
    // one record.
    void Send() {
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = Net_ArrowfellData{.GameData = game}});
    }
    void StartBattle() {
        // A fixed seed places the archers the same way in each run.
        Random chance(4);
        arrowfell::StartWar(game, FirstMap(), chance);
        game.CanMove = true;
        Send();
    }
    std::vector<ArrowfellClientSendedData> Sent() {
        std::vector<ArrowfellClientSendedData> sent;
        // Taking the messages also clears them, so each call returns what was sent since the one
        // before. Records without a client's part are left out.
        for (const auto& data : app.TakeSent<Net_ArrowfellData>()) {
            if (data.clientData) sent.push_back(*data.clientData);
        }
        return sent;
    }

    // The window is built on the client, so app has to be declared before ui: members are made in
    // this order and destroyed in reverse.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    ArrowfellGame game;
};

TEST_F(ArrowfellBoardTest, TheHostSetsTheGameAndStartsIt) {
    Send();
    ui.WaitFor("setupPanel");
    ui.WaitFor("setupRow:1");
    ui.SavePicture("arrowfell-setup");
    ui.Resize(640, 360);
    ui.SavePicture("arrowfell-setup-small");
    ui.Resize(810, 405);
    ui.Click("mapNext");
    ui.Click("team:1");
    ui.Click("characterNext");
    const auto sent = Sent();
    // One message for each of the three clicks, in their order.
    ASSERT_EQ(sent.size(), 3U);
    EXPECT_EQ(sent[0].MapID, 1);
    // Two players start in teams 0 and 1, so one click moves the second player from 1 to 2.
    EXPECT_EQ(sent[1].TeamIndex[1], 2);
    // A new player has character 3, the last one, so the next one wraps round to 0.
    EXPECT_EQ(sent[2].CharacterID, 0);
    EXPECT_EQ(sent[2].Name, Me);
    EXPECT_EQ(sent[2].RoomID, "555");
    EXPECT_FALSE(ui.CanClick("start"));  // until everybody is ready
    game.Players[1].Reday = true;
    Send();
    ui.Click("start");
    EXPECT_TRUE(Sent().back().HostStarted);
}

TEST_F(ArrowfellBoardTest, TheTurnHolderAimsByDraggingBackAndWalks) {
    StartBattle();
    ui.WaitFor("archer:1");
    EXPECT_EQ(ui.TextOf("banner"), "نوبت شماست");
    ui.SavePicture("arrowfell-turn");
    ui.Resize(640, 360);
    ui.SavePicture("arrowfell-turn-small");
    ui.Resize(810, 405);
    ui.Press("walkRight");
    ui.Release();
    const auto walks = Sent();
    // Pressing sends the direction and letting go sends 0, which ends the walk.
    ASSERT_EQ(walks.size(), 2U);
    EXPECT_EQ(walks[0].Dir, 1);
    EXPECT_EQ(walks[1].Dir, 0);
    ui.Press("aim:0");
    // Left and down on the screen shoots right and up, at atan(40 / 60), about 34 degrees.
    ui.MoveBy({-60, 40});
    ui.SavePicture("arrowfell-aiming");
    ui.Release();
    const auto shots = Sent();
    ASSERT_EQ(shots.size(), 1U);
    EXPECT_EQ(shots[0].DataType, SendedDataType::Shoot);
    EXPECT_GT(shots[0].ArrowVelocity.x, 0);
    EXPECT_GT(shots[0].ArrowVelocity.y, 0);
    EXPECT_GT(shots[0].Angle, 20);
}

// The view goes over to whoever holds the turn. A pull that begins while it still moves is the finger's own on the
// screen, and not measured against the archer that the view carries along.
TEST_F(ArrowfellBoardTest, APullThatBeginsWhileTheViewMovesIsTheFingersOwn) {
    StartBattle();
    ui.WaitFor("archer:1");
    const QPointF pull{-60, 40};
    // First the pull is made with the view at rest, and its text kept as the measure for the same
    // pull in a moving view.
    ui.Press("aim:0");
    ui.MoveBy(pull);
    const std::string still = ui.TextOf("aimText");
    ui.Release();
    // Besides proving that the pull did shoot, this empties the list of sent messages.
    ASSERT_EQ(Sent().size(), 1U);

    // The condition is never met, so this runs the event loop for the whole time given.
    const auto letTheViewMove = [](std::chrono::milliseconds time) { (void)WaitUntil([] { return false; }, time); };
    // The turn goes to the other archer long enough for the view to travel, then comes back, so
    // the view is on its way again when the press arrives.
    game.Nobat = "reza";
    Send();
    letTheViewMove(std::chrono::milliseconds(800));
    game.Nobat = Me;
    Send();
    QQuickItem& area = ui.WaitFor("aim:0");
    QQuickWindow& window = *area.window();
    const QPointF from = area.mapToScene({area.width() / 2, area.height() / 2});
    // These events carry window coordinates, so the pull is scaled by the window's zoom to equal
    // the one that MoveBy made above.
    const QPointF distance = pull * window.property("zoom").toReal();
    // Straight to the window: the driver's own press waits for the archer to stand still.
    const auto mouse = [&](QEvent::Type type, QPointF at) {
        // As Qt reports it: a release no longer counts its button among those held, and a move has
        // no button of its own but still holds the left one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, window.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QGuiApplication::sendEvent(&window, &event);
    };
    const double viewAtPress = ui.Property("world", "x").toDouble();
    mouse(QEvent::MouseButtonPress, from);
    // Eight moves 40 ms apart spread the pull over 320 ms, so the view shifts between them. The
    // last one reaches the full distance.
    for (int step = 1; step <= 8; ++step) {
        letTheViewMove(std::chrono::milliseconds(40));
        mouse(QEvent::MouseMove, from + distance * step / 8);
    }
    // Had the view stood still, equal texts would prove nothing about a moving one.
    ASSERT_NE(ui.Property("world", "x").toDouble(), viewAtPress) << "the view has stood still";
    EXPECT_EQ(ui.TextOf("aimText"), still);
    mouse(QEvent::MouseButtonRelease, from + distance);
}

TEST_F(ArrowfellBoardTest, AHitIsReplayedWithAFallAndTheNextTurnFollows) {
    StartBattle();
    ui.WaitFor("archer:1");
    const Map& map = FirstMap();
    ArrowfellGame before = game;
    // The server's flight: from the shooter over to the other, who takes 30.
    Random chance(2);
    // Without any speed the arrow drops straight down from its launch point, which is given
    // relative to the shooter.
    ArrowfellClientSendedData shot{.ArrowVelocity = {0, 0}, .InstantiatePos = {0, 0}};
    game.Players[0].Position = GroundAtX(map, 20);
    game.Players[1].Position = game.Players[1].UpdatedPosition = GroundAtX(map, 21);
    // One unit to the right of the shooter is the target's x, and the height works out at one unit
    // above the target's position.
    shot.InstantiatePos = {1, game.Players[1].Position.y + 1 - game.Players[0].Position.y};
    // Shoot changes the game as the server would, so the record sent next already holds the
    // result, the damage and the next turn.
    const ShotOutcome outcome = Shoot(game, map, 0, shot, chance);
    ASSERT_EQ(game.ShootResult.CollisionType, HitPlayer);
    ASSERT_FALSE(outcome.Over);
    Send();
    ui.WaitFor("arrow");
    app.Loop.Advance(std::chrono::milliseconds(1500));
    ui.SavePicture("arrowfell-fall");
    // Replaying another's result asks nothing of the server, so no message may leave the client
    // meanwhile.
    EXPECT_FALSE(Sent().size());
    // The rules hold the next turn back for the flight and 8 seconds after a wounding hit.
    // Together with the 1.5 seconds above this outlasts the wait.
    app.Loop.Advance(std::chrono::seconds(8));
    EXPECT_EQ(ui.TextOf("banner"), "نوبت حریف است");
    (void)before;
}

TEST_F(ArrowfellBoardTest, AWalkIsDrawnAlongTheGroundUntilAnotherArcherStandsInTheWay) {
    StartBattle();
    const Map& map = FirstMap();
    game.Players[0].Position = GroundAtX(map, 20);
    game.Players[1].Position = GroundAtX(map, 30);
    game.Players[0].Dir = 1;
    game.State = ArrowFellGameState::Movement;
    Send();
    ui.WaitFor("archer:1");
    // Long enough to cover the 5 free units, so it is the other archer that ends the walk and not
    // the time.
    app.Loop.Advance(std::chrono::seconds(6));
    const double x = ui.Property("archer:0", "wx").toDouble();
    EXPECT_NEAR(x, 25, 0.5);  // 5 units short of the other
    EXPECT_NEAR(ui.Property("archer:0", "wy").toDouble(), GroundAtX(map, static_cast<float>(x)).y, 0.15);
    // The stop comes with the server's own position, one unit behind the drawn one, and the figure
    // has to end up there.
    game.Players[0].Dir = 0;
    game.Players[0].Position = GroundAtX(map, 24);
    Send();
    app.Loop.Advance(std::chrono::seconds(1));
    EXPECT_NEAR(ui.Property("archer:0", "wx").toDouble(), game.Players[0].Position.x,
                1e-4);  // where the server has him
}

TEST_F(ArrowfellBoardTest, TheClockTicksThroughTheLastThirtyPercentOfTheTurn) {
    std::vector<std::string> heard;
    const Subscription listening =
        app.Client.Events.SoundRequested.Subscribe([&](const std::string& name) { heard.push_back(name); });
    StartBattle();  // 20 s
    ui.WaitFor("archer:1");
    // Drops the sounds that the start of the battle may have made.
    heard.clear();
    // The last thirty percent of 20 s are 6 s and begin at 14 s, so 13.9 s is still silent. The
    // next 10 s run past the end of the turn, and one tick a second makes exactly 6.
    app.Loop.Advance(std::chrono::milliseconds(13900));
    EXPECT_EQ(std::ranges::count(heard, "tick"), 0);
    app.Loop.Advance(std::chrono::seconds(10));
    EXPECT_EQ(std::ranges::count(heard, "tick"), 6);
}

TEST_F(ArrowfellBoardTest, ARecordOfARunningTurnShowsTheTimeLeftOfIt) {
    Random chance(4);
    // StartBattle would send a record at once; here the first battle record the table sees must
    // already be that of a turn in progress.
    arrowfell::StartWar(game, FirstMap(), chance);
    game.TurnSecondsLeft = 7.5F;
    Send();
    ui.WaitFor("archer:1");
    EXPECT_EQ(ui.Property("turnBar", "seconds").toDouble(), 20);
    EXPECT_DOUBLE_EQ(ui.Property("turnBar", "secondsLeft").toDouble(), 7.5);
    // Never more than a whole turn, though the flight of the arrow before it counts on the server.
    game.TurnSecondsLeft = 31;
    Send();
    EXPECT_DOUBLE_EQ(ui.Property("turnBar", "secondsLeft").toDouble(), 20);
}

TEST_F(ArrowfellBoardTest, ASpectatorWatchesFromTheFirstPlayersSideAndSendsNothing) {
    room.users[0].SeatIndex = -1;
    room.users[0].IsSpectator = true;
    // The client's own user is no longer among the players. The other player of the room is now
    // first and holds the turn, so the banner gives his name from the room.
    game = NewGame("555", {"reza", "nima"});
    StartBattle();
    ui.WaitFor("archer:1");
    EXPECT_EQ(ui.TextOf("banner"), "نوبت رضا");
    EXPECT_TRUE(ui.IsShown("watching"));
    EXPECT_TRUE(ui.IsShown("turnBar"));
    ui.SavePicture("arrowfell-spectator");
    ui.Resize(640, 360);
    ui.SavePicture("arrowfell-spectator-small");
    ui.Resize(810, 405);
    EXPECT_FALSE(ui.IsShown("ampol"));
    EXPECT_FALSE(ui.IsShown("talk"));
    // With no archer of his own, the spectator gets the first player's in the part of "me".
    EXPECT_TRUE(ui.Property("archer:0", "me").toBool());  // reza's side
    EXPECT_FALSE(ui.Property("aim:0", "enabled").toBool());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ArrowfellBoardTest, ValuesThatNoServerSendsFallBack) {
    StartBattle();
    game.Players[0].CharcterID = 9;
    game.Players[0].TeamIndex = 12;
    game.MapID = 7;
    game.GameTime = -3;
    Send();
    ui.WaitFor("archer:1");
    // Character 9 is drawn as 3, team 12 in the colour of team 0, and a turn of -3 seconds as the
    // usual 20.
    EXPECT_EQ(ui.Property("archer:0", "character").toInt(), 3);
    EXPECT_EQ(ui.Property("archer:0", "teamColour").toString(), "#3b82f6");
    EXPECT_EQ(ui.Property("turnBar", "seconds").toDouble(), 20);
    // A hit on nobody that there is: the shot plays on without a fall.
    game.State = ArrowFellGameState::WaitForEndShoots;
    game.ShooterPlayer = Me;
    game.ShootResult = {.Time = 0.5F, .CollisionType = HitPlayer};
    // There are two players, so index 5 points at no archer.
    game.TargetPlayerID = 5;
    Send();
    app.Loop.Advance(std::chrono::seconds(4));
    // Either is accepted: an archer no longer shown, or one shown upright.
    EXPECT_FALSE(ui.IsShown("archer:0") && ui.Property("archer:0", "fallen").toBool());
}

// The set-up counts down to the battle that begins by itself; a player whose third turn ran out, whom the server's
// one notice told why, watches the rest, and then the panel says who won, with no second text over it.
TEST_F(ArrowfellBoardTest, TheSetUpsOwnStartAndAThirdLapseAreTold) {
    // The seconds are rounded up: 119.5 reads as 120, and 0.6 seconds later 118.9 reads as 119.
    game.TurnSecondsLeft = 119.5F;
    Send();
    EXPECT_EQ(
        ui.TextOf("setupCountdown"),
        "اگر میزبان زودتر شروع نکند، نبرد 120 ثانیهٔ دیگر خودش شروع می‌شود");
    app.Loop.Advance(std::chrono::milliseconds(600));
    EXPECT_EQ(
        ui.TextOf("setupCountdown"),
        "اگر میزبان زودتر شروع نکند، نبرد 119 ثانیهٔ دیگر خودش شروع می‌شود");
    ui.Resize(640, 360);
    ui.SavePicture("arrowfell-setup-countdown-small");

    // Cleared so that the rest of the set-up's countdown does not travel with the battle's first
    // record.
    game.TurnSecondsLeft = 0;
    StartBattle();
    game.Players[0].Dead = true;
    game.Players[0].Health = 0;
    // Being out and the end of the game come in separate records, so the text for those watching
    // on is seen before the end panel.
    Send();
    EXPECT_EQ(ui.TextOf("fallenOut"), "از بازی بیرون رفتید؛ بقیهٔ بازی را تماشا کنید");
    game.EndGame = true;
    game.WinnerPlayersName = {"reza"};
    Send();
    EXPECT_EQ(ui.TextOf("endText"), "برنده: رضا");
    EXPECT_EQ(app.Notice(), "") << "the panel alone says it, with no notice over it";
    ui.SavePicture("arrowfell-lapsed-out-small");
}

TEST_F(ArrowfellBoardTest, TheEndNamesTheWinners) {
    StartBattle();
    game.Players[1].Dead = true;
    game.EndGame = true;
    // Winners are listed by user id; the client's own id turns the text into "you won" instead of
    // a name.
    game.WinnerPlayersName = {Me};
    Send();
    EXPECT_EQ(ui.TextOf("endText"), "شما بردید!");
    ui.SavePicture("arrowfell-end");
}

TEST_F(ArrowfellBoardTest, AWinOverOneWhoWalkedOutSaysSo) {
    StartBattle();
    game.Players[1].Dead = true;
    // Together with Dead this tells a rival who left from one who was shot, and changes the text
    // of the win.
    game.Players[1].ExitInGame = true;
    game.EndGame = true;
    game.WinnerPlayersName = {Me};
    Send();
    EXPECT_EQ(ui.TextOf("endText"), "حریف بازی را ترک کرد؛ بردید!");
}

}  // namespace
}  // namespace pelmix::arrowfell
