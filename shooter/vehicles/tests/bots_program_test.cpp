// The real dedicated server program with its bots in the yard, on the loopback address: a scripted driver's car runs
// an enemy bot over by the server's copy of it, and the bots' bursts at the car he sits in are the server's damage
// calls, the same to every player.
#include <gtest/gtest.h>

#include <thread>

#include "platform/async/system_clock.h"
#include "shooter/match/bot_roster.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/vehicles/vehicle_calls.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "testing/process/child_process.h"
#include "testing/shooter/bots_fixture.h"
#include "testing/shooter/shooter_probe.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;
using testing::SendSpawn;

const Vec3 CarSpawn{0, 0.75f, 0};

class VehicleBotsProgramTest : public ::testing::Test {
protected:
    bool Until(const std::function<bool()>& condition, Duration limit) {
        return UntilInRealTime(condition, limit, [&] {
            for (ShooterProbe* probe : {&dara, &sina}) probe->Update();
        });
    }
    // The match's own clock, as the server tells it every 5 s of its play: the seconds played so far.
    double Played() const { return remaining ? MatchSeconds - *remaining : 0; }
    // Until the condition holds or the server's match has played `seconds` more; a loaded machine slows the server's
    // play and this wait alike. The wall clock bounds only a server that stopped telling its time.
    bool UntilPlayed(const std::function<bool()>& condition, double seconds) {
        const double from = Played();
        Until([&] { return condition() || Played() - from >= seconds; }, 10min);
        return condition();
    }
    int32_t Count(const ShooterProbe& seer, int32_t actor, std::string_view key) {
        const PlayerPtr player = seer.Session().RoomState.GetPlayer(actor);
        return player ? player->CustomProperties->ReadInt32(key, 0) : -1;
    }
    // What the players hear: the server's roster of bots, as Dara heard it, and its damage calls of cause Bot on
    // the car, as each heard them.
    void Listen() {
        roster.NumberOfBots = 10;
        auto& network = dara.Session().Network;
        network.AddCallback(EventCode::MatchStartTimeEvent, [this](const PropertyTable& t) {
            if (const auto left = t.ReadFloat("remaining")) remaining = *left;
        });
        network.AddCallback(EventCode::BotStatsSnapshotEvent,
                            [this](const PropertyTable& t) { roster.ApplySnapshot(t); });
        network.AddCallback(EventCode::BotStatEvent, [this](const PropertyTable& t) { roster.ApplyBotStat(t); });
        for (ShooterProbe* probe : {&dara, &sina}) {
            probe->Session().Network.AddCallback(EventCode::VehicleRpcEvent, [this, probe](const PropertyTable& t) {
                botDamage[probe] += t.ReadInt32(std::string(VehicleKeys::Call), -1) ==
                                        static_cast<int32_t>(VehicleCall::VehicleDamage) &&
                                    t.ReadInt32("c", -1) == static_cast<int32_t>(DamageCause::Bot);
            });
        }
        dara.BotEntry = [this](const PropertyTable& batch, int index) {
            const std::string n = std::to_string(index);
            places[batch.ReadInt32("id" + n, 0)] = {batch.ReadFloat("px" + n).value_or(0),
                                                    batch.ReadFloat("py" + n).value_or(0),
                                                    batch.ReadFloat("pz" + n).value_or(0)};
        };
    }
    std::vector<int32_t> Enemies() const {
        std::vector<int32_t> views;
        for (const ZORVBotProperties& bot : roster.BotsStatistics) {
            if (bot.BotTeam == Team::Team2 && bot.ViewID > 0) views.push_back(bot.ViewID);
        }
        return views;
    }
    void Snapshot(Vec3 at, Vec3 moved, Vec3 velocity) {
        PropertyTable snapshot;
        snapshot.Set(std::string(VehicleKeys::NetId), car);
        WriteVector3(snapshot, "p", at);
        WriteVector3(snapshot, "d", moved);
        const Vec3 way = velocity.SqrLength() > 0.01f ? velocity.Normalized() : Vec3{0, 0, 1};
        WriteQuaternion(snapshot, "r", Quat::LookRotation(way, Vec3::Up()));
        WriteVector3(snapshot, "v", velocity);
        snapshot.Set(std::string(SnapshotKeys::Acceleration), 1.f);
        snapshot.Set(std::string(SnapshotKeys::Steering), 0.f);
        dara.Session().Transport.SendEvent(EventCode::VehicleSnapshotEvent, snapshot, Delivery::Sequenced);
    }
    bool Printed(const std::string& text) const { return server.Output().find(text) != std::string::npos; }
    int BotDamageCalls(ShooterProbe& seer) { return botDamage[&seer]; }

    SystemClock clock;
    ChildProcess server{{"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1", "-openLobby", "--log-level",
                         "info", "--bot-diagnostics"}};
    const uint16_t port = server.WaitUntilListening();
    ShooterProbe dara{clock, "Dara", 1};
    ShooterProbe sina{clock, "Sina", 2};
    const int32_t car = ComputeNetId(CarSpawn);
    std::map<int32_t, Vec3> places;
    BotRoster roster;
    std::map<const ShooterProbe*, int> botDamage;
    static constexpr double MatchSeconds = 600;
    std::optional<float> remaining;
};

TEST_F(VehicleBotsProgramTest, ADriversCarRunsAnEnemyBotOverAndTheBotsBurstsAtItReachEveryPlayerAlike) {
    Listen();
    for (ShooterProbe* probe : {&dara, &sina}) probe->Connect("127.0.0.1", port);
    ASSERT_TRUE(Until([&] { return dara.Registered() && sina.Registered(); }, 10s));
    dara.CreateRoom({.roomName = "Yard",
                     .mapName = "Vehicle Yard",
                     .sceneName = "VehicleYard",
                     .gameMode = GameMode::TDM,
                     .goal = 100,
                     .time = 600,
                     .maxPlayers = 10,
                     .withBots = true});
    ASSERT_TRUE(Until([&] { return dara.Joined(); }, 10s));
    sina.JoinRoom();
    ASSERT_TRUE(Until([&] { return sina.Joined(); }, 10s));
    dara.StartMatch();
    ASSERT_TRUE(Until([&] { return !Enemies().empty() && places.size() >= 4; }, 20s)) << "no bots came";
    SendSpawn(dara, Team::Team1, {-2.5f, 0.05f, 0});
    PropertyTable enter;
    enter.Set(std::string(VehicleKeys::NetId), car);
    enter.Set(std::string(VehicleKeys::Call), static_cast<int32_t>(VehicleCall::DriverState));
    enter.Set("enter", true);
    enter.Set(std::string(VehicleKeys::ViewId), dara.ViewId());
    Until([] { return false; }, 1s);
    dara.SendEvent(EventCode::VehicleRpcEvent, enter);
    Until([] { return false; }, 300ms);

    // He drives at 6 m/s at the nearest enemy bot, wherever it walks, until the server's copy runs one over: once the
    // bots that spawned at the start are past their spawn protection.
    ASSERT_TRUE(UntilPlayed([&] { return Played() >= 5; }, 5)) << "the match's clock never ran";
    const auto started = std::chrono::steady_clock::now();
    const double chaseFrom = Played();
    Vec3 at = CarSpawn;
    UntilPlayed(
        [&] {
            if (Printed("dmg=110 weapon=Car")) return true;
            const std::vector<int32_t> enemies = Enemies();
            const Vec3* nearest = nullptr;
            for (int32_t view : enemies) {
                auto place = places.find(view);
                if (place == places.end()) continue;
                if (!nearest || Distance(place->second, at) < Distance(*nearest, at)) nearest = &place->second;
            }
            Vec3 way = nearest ? *nearest - at : Vec3{};
            way.y = 0;
            const Vec3 step = way.Length() > 0.01f ? way.Normalized() * 0.48f : Vec3{};
            at = at + step;
            Snapshot(at, step, step / 0.08f);
            Until([] { return false; }, 80ms);
            return false;
        },
        40);
    const double chased = Played() - chaseFrom;
    // He stops at once, so that no other bot walks under his wheels.
    Snapshot(at, {}, {});
    ASSERT_TRUE(Until([&] { return Printed("dmg=110 weapon=Car"); }, 2s)) << server.Output();
    // The bot fell to him: his kill, as the server counts it, seen by the other player too.
    EXPECT_TRUE(Until([&] { return Count(sina, dara.Actor(), Keys::BotKillsKey) == 1; }, 3s));
    Until([] { return false; }, 2s);
    EXPECT_EQ(Count(sina, dara.Actor(), Keys::BotKillsKey), 1) << "run over once";

    // He parks with his body in the seat; the bots that come for him strike the car first. Each burst is one
    // damage call of the server's to both players.
    Snapshot(at, {}, {});
    const double parkedFrom = Played();
    UntilPlayed(
        [&] {
            PropertyTable body;
            body.Set("viewId", dara.ViewId());
            body.Set("seq", static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     std::chrono::steady_clock::now() - started)
                                                     .count()));
            body.Set("px", at.x);
            body.Set("py", at.y - 0.4f);
            body.Set("pz", at.z);
            body.Set("ry", 0.f);
            body.Set("state", int32_t{2});
            dara.SendEvent(EventCode::PlayerSnapshotEvent, body);
            Until([] { return false; }, 100ms);
            return BotDamageCalls(dara) >= 1;
        },
        40);
    const double shot = Played() - parkedFrom;
    Until([] { return false; }, 500ms);
    EXPECT_GE(BotDamageCalls(dara), 1) << server.Output();
    EXPECT_EQ(BotDamageCalls(sina), BotDamageCalls(dara));
    RecordProperty("secondsToRunOver", static_cast<int>(chased));
    RecordProperty("secondsToBotHit", static_cast<int>(shot));
    fmt::print(
        "By the match's clock (told every 5 s): run over within {:.0f} s of chase; the first bot burst on the "
        "car within {:.0f} s of parking; {} calls.\n",
        chased, shot, BotDamageCalls(dara));
}

}  // namespace
}  // namespace pelmix::shooter
