// The real dedicated server program with its bots in the yard, on the loopback address: a scripted driver's car runs
// an enemy bot over by the server's copy of it, and the bots' bursts at the car he sits in are the server's damage
// calls, the same to every player.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <tuple>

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
                if (t.ReadInt32(std::string(VehicleKeys::Call), -1) !=
                        static_cast<int32_t>(VehicleCall::VehicleDamage) ||
                    t.ReadInt32("c", -1) != static_cast<int32_t>(DamageCause::Bot)) {
                    return;
                }
                botDamage[probe].push_back(
                    {t.ReadInt32(std::string(VehicleKeys::NetId), 0), t.ReadInt32("d", 0), t.ReadInt32("vi", 0)});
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
    const Vec3* NearestEnemy(Vec3 at) const {
        const Vec3* nearest = nullptr;
        for (int32_t view : Enemies()) {
            auto place = places.find(view);
            if (place == places.end()) continue;
            if (!nearest || Distance(place->second, at) < Distance(*nearest, at)) nearest = &place->second;
        }
        return nearest;
    }
    void Snapshot(Vec3 at, Vec3 moved, Vec3 velocity) {
        PropertyTable snapshot;
        snapshot.Set(std::string(VehicleKeys::NetId), car);
        WriteVector3(snapshot, "p", at);
        WriteVector3(snapshot, "d", moved);
        // A car that stops keeps facing the way it went.
        if (velocity.SqrLength() > 0.01f) heading = velocity.Normalized();
        WriteQuaternion(snapshot, "r", Quat::LookRotation(heading, Vec3::Up()));
        WriteVector3(snapshot, "v", velocity);
        snapshot.Set(std::string(SnapshotKeys::Acceleration), 1.f);
        snapshot.Set(std::string(SnapshotKeys::Steering), 0.f);
        dara.Session().Transport.SendEvent(EventCode::VehicleSnapshotEvent, snapshot, Delivery::Sequenced);
    }
    bool Printed(const std::string& text) const { return server.Output().find(text) != std::string::npos; }
    int TimesPrinted(const std::string& text) const {
        const std::string log = server.Output();
        int times = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++times;
        return times;
    }
    // The server's log of its bots' shots: those at the given target, or all; and of them those that struck one of
    // the yard's vehicles, whose hit boxes alone are named so.
    struct Shots {
        int AtHim = 0, StruckVehicle = 0, StruckVehicleAtHim = 0;
    };
    Shots BotShots(std::string_view target) const {
        Shots shots;
        const std::string log = server.Output();
        const std::string fire = "BotCombat | Fire | ", at = fmt::format(" target={} ", target);
        for (size_t from = log.find(fire); from != std::string::npos; from = log.find(fire, from + 1)) {
            const std::string_view line = std::string_view(log).substr(from, log.find('\n', from) - from);
            const bool atHim = line.find(at) != std::string_view::npos;
            const bool vehicle = line.find(" hit=HitBox") != std::string_view::npos;
            shots.AtHim += atHim;
            shots.StruckVehicle += vehicle;
            shots.StruckVehicleAtHim += atHim && vehicle;
        }
        return shots;
    }
    // A damage call as a player heard it: the vehicle, the damage and the bot's view.
    using DamageCall = std::tuple<int32_t, int32_t, int32_t>;
    size_t BotDamageCalls(ShooterProbe& seer) { return botDamage[&seer].size(); }

    SystemClock clock;
    ChildProcess server{{"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1", "-openLobby", "--log-level",
                         "info", "--bot-diagnostics"}};
    const uint16_t port = server.WaitUntilListening();
    ShooterProbe dara{clock, "Dara", 1};
    ShooterProbe sina{clock, "Sina", 2};
    const int32_t car = ComputeNetId(CarSpawn);
    Vec3 heading{0, 0, 1};
    std::map<int32_t, Vec3> places;
    BotRoster roster;
    std::map<const ShooterProbe*, std::vector<DamageCall>> botDamage;
    static constexpr double MatchSeconds = 600;
    // The bots' shots at him of which one strikes the car; how near he drives up to an enemy bot, and how far from it
    // he goes round it.
    static constexpr int ShotsToStrike = 30;
    static constexpr float DriveUpTo = 15, Circle = 6;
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
            const Vec3* nearest = NearestEnemy(at);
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
    // The bot fell to him: his kill, as the server counts it, seen by the other player too. A second bot may walk under
    // his wheels before he has heard of the first, on a slow machine later: one kill for each that the server ran over,
    // and no more.
    EXPECT_TRUE(Until([&] { return Count(sina, dara.Actor(), Keys::BotKillsKey) >= 1; }, 3s));
    Until([] { return false; }, 2s);
    const auto kills = [&] { return Count(sina, dara.Actor(), Keys::BotKillsKey); };
    EXPECT_TRUE(Until([&] { return kills() == TimesPrinted("dmg=110 weapon=Car"); }, 3s))
        << kills() << " kills of " << TimesPrinted("dmg=110 weapon=Car") << " run over";

    // He sits with his body in the seat, and till a bot fires at him he drives up to the nearest enemy bot and goes
    // round it at a walk, too slow to run it over: the bot he ran over may have walked far from the others, and where
    // the car stands its cabin may hide him from a bot beside it. The bots' shots at him strike the car before long,
    // by their count and not by a time that a slowed server's frames eat; the wall's time bounds only a server that
    // stopped.
    Snapshot(at, {}, {});
    const double parkedFrom = Played();
    Shots shots;
    Until(
        [&] {
            shots = BotShots("Dara");
            if (shots.StruckVehicleAtHim > 0 || shots.AtHim >= ShotsToStrike) return true;
            if (const Vec3* enemy = NearestEnemy(at); enemy && shots.AtHim == 0) {
                Vec3 way = *enemy - at;
                way.y = 0;
                const float off = way.Length();
                const Vec3 toward = off > 0.01f ? way / off : heading;
                // Far off he drives; near, he goes round it at a walk, so that it sees him from every side.
                const Vec3 step = off > DriveUpTo
                                      ? toward * 0.6f
                                      : (Cross(Vec3::Up(), toward) + toward * (off - Circle)).Normalized() * 0.1f;
                at = at + step;
                Snapshot(at, step, step / 0.1f);
            } else {
                Snapshot(at, {}, {});
            }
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
            return false;
        },
        5min);
    Snapshot(at, {}, {});
    const double shot = Played() - parkedFrom;
    const Vec3* enemy = NearestEnemy(at);
    ASSERT_GE(shots.AtHim, 1) << "no bot fired at him; the nearest enemy bot " << (enemy ? Distance(*enemy, at) : -1)
                              << " m off\n"
                              << server.Output();
    ASSERT_GE(shots.StruckVehicleAtHim, 1) << shots.AtHim << " shots at him, none on the car\n" << server.Output();

    // Each bot's shot that struck a vehicle, as the server's log has it, is one damage call of the server's, the same
    // to both players: as many as the log had then reach each, alike, and never more than the log comes to have.
    const size_t struck = static_cast<size_t>(BotShots("Dara").StruckVehicle);
    ASSERT_TRUE(Until([&] { return BotDamageCalls(dara) >= struck && BotDamageCalls(sina) >= struck; }, 30s))
        << struck << " shots struck a vehicle; calls " << BotDamageCalls(dara) << " and " << BotDamageCalls(sina);
    EXPECT_TRUE(std::equal(botDamage[&dara].begin(), botDamage[&dara].begin() + struck, botDamage[&sina].begin()));
    EXPECT_TRUE(Until(
        [&] {
            const size_t logged = static_cast<size_t>(BotShots("Dara").StruckVehicle);
            return logged >= BotDamageCalls(dara) && logged >= BotDamageCalls(sina);
        },
        30s))
        << "more damage calls than bots' shots on a vehicle";
    RecordProperty("secondsToRunOver", static_cast<int>(chased));
    RecordProperty("secondsToBotHit", static_cast<int>(shot));
    RecordProperty("shotsAtHimToStrikeTheCar", shots.AtHim);
    fmt::print(
        "By the match's clock (told every 5 s): run over within {:.0f} s of chase; the first bot shot on the car "
        "within {:.0f} s of parking, by the {} shots at him; {} calls.\n",
        chased, shot, shots.AtHim, struck);
}

}  // namespace
}  // namespace pelmix::shooter
