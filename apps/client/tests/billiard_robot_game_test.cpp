// Eight-ball in pro mode against the robot, as a newcomer plays it on her phone: a room made by clicks with the robot
// in the breaking seat, its break watched as it comes, the cue ball in hand placed by a drag, every shot called and
// struck by taps and a pull of the power bar, a turn left to run out, and the game played until it is over.
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"
#include "games/billiard/robot/billiard_ai.h"
#include "games/billiard/rules.h"
#include "games/billiard/table/billiard_table.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using billiard::BilliardPhysics;
using billiard::BilliardServerAction;
using billiard::BilliardServerMessage;
using billiard::BilliardTable;
using billiard::Vector2;
namespace simphys = billiard::simphys;

constexpr int Robot = 0, Me = 1;
constexpr double Degrees = 180 / std::numbers::pi;

BilliardTable& TableOf(TestPlayer& player) {
    return static_cast<BilliardTable&>(player.Client.Games().TableOf("billiard")->Panel());
}

double AngleOf(const Vector2& from, const Vector2& to) {
    return std::atan2((to.Y - from.Y).ToDouble(), (to.X - from.X).ToDouble()) * Degrees;
}

// How far a stroke turns, the shorter way round.
double Turn(double from, double to) {
    return std::remainder(to - from, 360.0);
}

// A shot that she means to play: which ball goes into which pocket, and where she puts the cue ball first.
struct Plan {
    int Ball = -1;
    int Pocket = 0;
    std::optional<Vector2> Place;
};

struct BilliardRobotGame : testing::Test {
    BilliardRobotGame() {
        sara.Click("tile:billiard/rooms");
        sara.Click("createRoom");
        sara.Click("control1/switch");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        // She takes the second seat and gives the first, which breaks, to a robot.
        sara.Sit(1);
        sara.SeatRobot(0);
        sara.Click("setReady");
        app.Await([&] { return sara.IsShown("billiardTable") || sara.CanClick("start"); }, "the start");
        if (!sara.IsShown("billiardTable")) sara.Click("start");
        sara.WaitFor("billiardTable");
        listening = TableOf(sara).MessageArrived.Subscribe(
            [this](const BilliardServerMessage& message) { heard.push_back({app.Server.Time().Now(), message}); });
    }

    BilliardTable& Table() { return TableOf(sara); }
    const BilliardPhysics& Balls() { return *Table().Table(); }

    // The messages of that kind that reached her phone since `from`, with the time each came.
    template <class Record>
    std::vector<std::pair<Duration, Record>> Heard(BilliardServerAction action, std::size_t from = 0) const {
        std::vector<std::pair<Duration, Record>> found;
        for (std::size_t i = from; i < heard.size(); ++i)
            if (heard[i].second.Action == action)
                if (const auto record = billiard::ReadAction<Record>(std::string_view(heard[i].second.ActionData)))
                    found.emplace_back(heard[i].first, *record);
        return found;
    }

    // Where a point of the table is drawn, as a share of the felt.
    QPointF ShareOf(const Vector2& at) {
        const double width = sara.Property("felt", "width").toDouble();
        const double height = sara.Property("felt", "height").toDouble();
        return {(width / 2 + (at.X / 100).ToDouble() * Unit()) / width,
                (height / 2 - (at.Y / 100).ToDouble() * Unit()) / height};
    }
    // Pixels to a scene unit.
    double Unit() { return sara.Property("felt", "width").toDouble() / (2 * 4.55); }

    bool DrawnWhereTheyLie() {
        if (Table().Replaying()) return false;
        for (int ball = 0; ball < 15; ++ball) {
            const Vector2 at = Balls().ColoredBalls[ball]->Position() / 100;
            if (!Balls().ColoredBalls[ball]->Pocketed &&
                (Table().ViewOf(ball) - QVector2D(at.X.ToFloat(), at.Y.ToFloat())).length() > 0.01f)
                return false;
        }
        return true;
    }

    bool Over() { return !sara.IsShown("billiardTable") || sara.IsShown("endPanel"); }
    bool Calling() { return sara.IsShown("proPanel"); }
    bool Striking() { return Table().MyTurn() && !Table().Replaying(); }

    // The balls that she may play at: her group, or the eight ball once it is cleared; any but the eight on an open
    // table.
    std::vector<int> Targets() {
        const auto groups =
            Heard<billiard::server_action::UpdateAvailableBalls>(BilliardServerAction::UpdateAvailableBalls);
        std::optional<int> group;
        if (!groups.empty() && groups.back().second.ClientsBallType.size() > Me)
            group = groups.back().second.ClientsBallType[Me];
        std::vector<int> mine, eight;
        for (int i = 0; i < BilliardPhysics::ColoredBallCount; ++i) {
            const auto& ball = *Balls().ColoredBalls[i];
            if (ball.Pocketed) continue;
            if (i == BilliardPhysics::EightBallIndex)
                eight.push_back(i);
            else if (!group || ball.Type == *group)
                mine.push_back(i);
        }
        return mine.empty() ? eight : mine;
    }

    // Whether a strike from `cue` pots the ball and nothing that would lose, on a copy of her phone's table, also with
    // the striker's jitter of a tenth of a degree and 0.06 of power either way.
    std::optional<int> Pots(const Vector2& cue, double angle, double power, int ball) {
        std::optional<int> pocket;
        for (const auto& [turn, more] : {std::pair{0.0, 0.0}, {-0.1, -0.06}, {0.1, 0.06}, {-0.1, 0.06}, {0.1, -0.06}}) {
            const auto copy = billiard::CopyTable(Balls());
            billiard::StrikeRecorder recorder(*copy);
            billiard::RunStrike(*copy,
                                {.CueBallPosition = cue,
                                 .Power = Decimal::FromFloat(static_cast<float>(std::clamp(power + more, 0.0, 1.0))),
                                 .Angle = Decimal::FromFloat(static_cast<float>(std::fmod(angle + turn + 720, 360)))});
            std::optional<int> dropped;
            for (const billiard::PocketedBall& entry : recorder.Record.Pocketed) {
                if (entry.BallIndex < 0 ||
                    (entry.BallIndex == BilliardPhysics::EightBallIndex && ball != entry.BallIndex))
                    return std::nullopt;
                if (entry.BallIndex == ball) dropped = entry.PocketIndex;
            }
            if (!dropped || (pocket && *pocket != *dropped)) return std::nullopt;
            pocket = dropped;
        }
        return pocket;
    }
    std::optional<std::pair<double, int>> PowerFor(const Vector2& cue, double angle, int ball) {
        for (double power = 0.3; power <= 0.9; power += 0.1)
            if (const auto pocket = Pots(cue, angle, power, ball)) return std::pair{power, *pocket};
        return std::nullopt;
    }

    // A ball that goes down straight from where the cue ball lies, or from a spot behind it where she may put the cue
    // ball; else the nearest ball that she may play at, into the pocket nearest to it.
    Plan Choose(bool mayPlace, bool kitchenOnly) {
        const Vector2 cue = Balls().CueBall->Position();
        const std::vector<int> targets = Targets();
        const Decimal r = BilliardPhysics::BallRadius;
        for (int ball : targets) {
            const Vector2 at = Balls().ColoredBalls[ball]->Position();
            if (const auto shot = PowerFor(cue, AngleOf(cue, at), ball)) return {ball, shot->second};
            if (!mayPlace) continue;
            for (int pocket = 0; pocket < billiard::PocketCount; ++pocket) {
                const Vector2 towards = Balls().Pockets[pocket]->Entity.Position - at;
                const Vector2 spot = at - towards * ((r * 4) / simphys::Distance(towards, {}));
                const Decimal edge = Decimal(383) - r - 5;
                const bool onTable = spot.X > -edge && spot.X < edge && spot.Y > Decimal(-769) + r + 5 &&
                                     spot.Y < Decimal(769) - r - 5 &&
                                     (!kitchenOnly || spot.Y < billiard::KitchenLineY - r);
                bool free = onTable;
                for (const auto& other : Balls().ColoredBalls)
                    free = free && (other->Pocketed || simphys::Distance(other->Position(), spot) > r * 2 + 6);
                if (free && Pots(spot, AngleOf(spot, at), 0.5, ball) == pocket) return {ball, pocket, spot};
            }
        }
        Plan nearest{targets.front()};
        for (int ball : targets)
            if (simphys::Distance(Balls().ColoredBalls[ball]->Position(), cue) <
                simphys::Distance(Balls().ColoredBalls[nearest.Ball]->Position(), cue))
                nearest.Ball = ball;
        for (int pocket = 1; pocket < billiard::PocketCount; ++pocket)
            if (simphys::Distance(Balls().Pockets[pocket]->Entity.Position,
                                  Balls().ColoredBalls[nearest.Ball]->Position()) <
                simphys::Distance(Balls().Pockets[nearest.Pocket]->Entity.Position,
                                  Balls().ColoredBalls[nearest.Ball]->Position()))
                nearest.Pocket = pocket;
        return nearest;
    }

    // The call of ball and pocket, by taps on them and on the confirmation.
    void Call(const Plan& plan) {
        // A ball is tapped where it is drawn, so the balls must be drawn where they lie first.
        app.Await([&] { return DrawnWhereTheyLie(); }, "the balls drawn where they lie");
        sara.ClickAt("felt", ShareOf(Balls().ColoredBalls[plan.Ball]->Position()));
        sara.Click("pocket:" + QString::number(plan.Pocket) + "/choose");
        EXPECT_EQ(sara.TextOf("proPanel/instruction"), "دکمه تایید را بزنید");
        sara.Click("proPanel/submitCall");
        app.HurryUntil([&] { return !Calling() || Over(); });
    }

    // The cue ball dragged to the spot; it lands within a pixel of it.
    void Place(const Vector2& spot) {
        const Vector2 from = Balls().CueBall->Position();
        sara.Press("ball:cue");
        sara.MoveBy({((spot.X - from.X) / 100).ToDouble() * Unit(), -((spot.Y - from.Y) / 100).ToDouble() * Unit()});
        sara.Release();
        EXPECT_LT(simphys::Distance(Balls().CueBall->Position(), spot).ToDouble(), 100 / Unit() * 1.5);
    }

    // A tap on the ball aims the cue at it; a pull of the power bar strikes. Gives the power meant.
    double Strike(int ball) {
        sara.ClickAt("felt", ShareOf(Balls().ColoredBalls[ball]->Position()));
        const Vector2 cue = Balls().CueBall->Position();
        const double angle = Table().property("cueAngle").toDouble();
        EXPECT_NEAR(Turn(angle, AngleOf(cue, Balls().ColoredBalls[ball]->Position())), 0, 0.01);
        const double power = PowerFor(cue, angle, ball).value_or(std::pair{0.5, 0}).first;
        sara.Press("powerBar");
        sara.MoveBy({0, (power * BilliardTable::MaxPull + BilliardTable::LeastPull) * Unit() + 0.5});
        sara.Release();
        return power;
    }

    // A strike sent as it stands, from where the cue ball lies.
    void SendStrike(float angle, float power) {
        sara.Client.SendDataToServer(billiard::Net_BilliardData{
            .ClientMessage = billiard::BilliardClientMessage{
                .ClientId = sara.Id(),
                .RoomId = std::string(sara.Client.MyRoom.room.Roomid),
                .Action = billiard::BilliardClientAction::Strike,
                .ActionData = billiard::ActionText(billiard::client_action::Strike{
                    .CueBallPosition = Balls().CueBall->Position(), .StrikeAngle = angle, .StrikePower = power})}});
    }

    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    std::vector<std::pair<Duration, BilliardServerMessage>> heard;
    Subscription listening;
};

TEST_F(BilliardRobotGame, SheCallsHerShotsInProModeAgainstTheRobotUntilTheGameIsOver) {
    namespace sa = billiard::server_action;
    EXPECT_TRUE(Table().property("proMode").toBool());

    // The robot breaks as a person would: it aims a while, then strikes all but full at the ball nearest to it.
    ASSERT_TRUE(WaitUntil([&] { return !Heard<sa::Strike>(BilliardServerAction::Strike).empty(); }, 30s));
    const auto turns = Heard<sa::TurnChange>(BilliardServerAction::TurnChange);
    ASSERT_FALSE(turns.empty());
    EXPECT_EQ(turns[0].second.CurrentTurn, Robot);
    EXPECT_TRUE(turns[0].second.IsBreaking);
    EXPECT_EQ(turns[0].second.TimerTime, 30);
    const auto [struck, brk] = Heard<sa::Strike>(BilliardServerAction::Strike)[0];
    EXPECT_GE(struck - turns[0].first, 1750ms);
    EXPECT_GE(Heard<sa::StrikeUpdate>(BilliardServerAction::StrikeUpdate).size(), 3u);
    EXPECT_EQ(brk.StrikePower, 0.98f);
    const billiard::BallData* nearest = &brk.Balls.front();
    for (const billiard::BallData& ball : brk.Balls)
        if (simphys::Distance(ball.Position, brk.CueBallPosition) <
            simphys::Distance(nearest->Position, brk.CueBallPosition))
            nearest = &ball;
    EXPECT_NEAR(Turn(brk.StrikeAngle, AngleOf(brk.CueBallPosition, nearest->Position)), 0, 0.01);
    // Spectators and players read the robot's profile name, never its id.
    const QString robotName = sara.Property("player:0/name", "text").toString();
    EXPECT_TRUE(robotName.startsWith("Robot ")) << robotName.toStdString();

    // Her first turn: the cue ball is hers to place behind the line exactly when the break was a foul.
    app.HurryUntil([&] { return Striking() || Calling() || Over(); });
    ASSERT_TRUE(Striking());
    const auto first = Heard<sa::TurnChange>(BilliardServerAction::TurnChange).back().second;
    EXPECT_EQ(first.CurrentTurn, Me);
    EXPECT_EQ(first.CanMoveCue, first.IsBreakFoul);
    EXPECT_EQ(Table().property("canPlace").toBool(), first.CanMoveCue);
    EXPECT_EQ(Table().property("turnSeconds").toDouble(), 30);

    // The robot plays well and may clear the table soon: she plays on in a new game until she has done it all.
    int strikes = 0, calls = 0, placed = 0, odd = 0, games = 0;
    bool lapsed = false;
    const auto done = [&] { return lapsed && odd == 2 && placed > 0 && calls > 0 && strikes > odd; };
    for (; games < 3 && (games == 0 || !done()); ++games) {
        if (games > 0) {
            // The robot leaves the room with the game; she asks for another.
            app.HurryUntil([&] { return sara.CanClick("setReady"); });
            const std::string free = "افزودن ربات";
            if (sara.TextOf("seat0/name") == free) {
                sara.Click("seat0");
                sara.Click("question/yes");
                app.Await([&] { return sara.TextOf("seat0/name") != free; }, "the robot");
            }
            sara.Click("setReady");
            sara.WaitFor("billiardTable");
        }
        int strikesThisGame = 0;
        for (int move = 0; move < 40 && !Over(); ++move) {
            app.HurryUntil([&] { return Striking() || Calling() || Over(); });
            if (Over()) break;
            const std::size_t mark = heard.size();
            const bool mayPlace = Table().property("canPlace").toBool();
            // Once, on a turn without the cue ball in hand, she lets her time run out: 30 seconds and two more.
            if (!lapsed && !mayPlace) {
                lapsed = true;
                Duration began{};
                for (const auto& [at, turn] : Heard<sa::TurnChange>(BilliardServerAction::TurnChange))
                    if (turn.CurrentTurn == Me) began = at;
                for (const auto& [at, call] :
                     Heard<sa::EnableProModeSelection>(BilliardServerAction::EnableProModeSelection))
                    if (call.CurrentTurn == Me) began = std::max(began, at);
                EXPECT_EQ(Table().property("turnSeconds").toDouble(), 30);
                // In pro mode the robot's call comes first and its turn after it, each in a message of its own.
                app.HurryUntil([&] {
                    return (!Striking() && !Calling() &&
                            !Heard<sa::TurnChange>(BilliardServerAction::TurnChange, mark).empty()) ||
                           Over();
                });
                const auto next = Heard<sa::TurnChange>(BilliardServerAction::TurnChange, mark);
                ASSERT_FALSE(next.empty());
                EXPECT_EQ(next[0].second.CurrentTurn, Robot);
                EXPECT_GT(next[0].first - began, 31500ms);
                EXPECT_LT(next[0].first - began, 34s);
                continue;
            }
            // After a dozen strikes in a game she idles, and three turns run out in a row lose her the game.
            if (strikesThisGame >= 12) {
                app.HurryUntil([&] { return (!Striking() && !Calling()) || Over(); });
                continue;
            }
            const Plan plan =
                Choose(mayPlace, Heard<sa::TurnChange>(BilliardServerAction::TurnChange).back().second.IsBreakFoul);
            if (Calling()) {
                Call(plan);
                ++calls;
                app.HurryUntil([&] { return Striking() || Over(); });
                if (Over()) break;
            }
            if (mayPlace) {
                Place(plan.Place.value_or(Balls().CueBall->Position()));
                ++placed;
            }
            // Twice, without the cue ball in hand, her phone sends what a faulty one might: the server takes a power
            // below nothing as none, and angles round the circle.
            struct Odd {
                float Angle, Power, AngleTaken, PowerTaken;
            };
            std::optional<Odd> sent;
            if (!mayPlace && odd == 0) sent = Odd{-10, -0.06f, 350, 0};
            if (!mayPlace && odd == 1) sent = Odd{725, 0.3f, 5, 0.3f};
            double power = sent ? sent->PowerTaken : 0;
            if (sent) {
                ++odd;
                SendStrike(sent->Angle, sent->Power);
            } else {
                power = Strike(plan.Ball);
            }
            // Her strike comes back to her before the turn passes.
            const auto passed = [&] {
                for (const auto& [at, turn] : Heard<sa::TurnChange>(BilliardServerAction::TurnChange, mark))
                    if (turn.CurrentTurn == Robot) return at;
                return Duration::max();
            };
            app.HurryUntil([&] {
                return !Heard<sa::Strike>(BilliardServerAction::Strike, mark).empty() || passed() != Duration::max() ||
                       Over();
            });
            const auto mine = Heard<sa::Strike>(BilliardServerAction::Strike, mark);
            ASSERT_FALSE(mine.empty());
            ASSERT_LE(mine[0].first, passed());
            ++strikes;
            ++strikesThisGame;
            if (sent) {
                EXPECT_EQ(mine[0].second.StrikePower, sent->PowerTaken);
                EXPECT_NEAR(mine[0].second.StrikeAngle, sent->AngleTaken, 1e-3);
            }
            EXPECT_NEAR(mine[0].second.StrikePower, power, 0.07);
            EXPECT_LT(simphys::Distance(mine[0].second.CueBallPosition, Balls().CueBall->Position()).ToDouble(), 1);
            if (strikes == 1) sara.SavePicture("billiard-robot-strike");
        }
        ASSERT_TRUE(Over());
        EXPECT_THAT(Heard<sa::GameEnded>(BilliardServerAction::GameEnded), testing::SizeIs(games + 1));
        sara.SavePicture("billiard-robot-end");
    }
    EXPECT_TRUE(lapsed);
    EXPECT_EQ(odd, 2);
    EXPECT_GE(calls, 1);
    EXPECT_GE(placed, 1);
    EXPECT_GT(strikes, odd);
    RecordProperty("games", games);
}

}  // namespace
}  // namespace pelmix
