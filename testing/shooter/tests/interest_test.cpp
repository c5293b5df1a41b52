// The server forwards each player's snapshots by his interest to the receiver, on the real `pelmix-server shooter`
// in a match of Sangar: a team-mate 5 m away at the full rate, an enemy 77 m away behind the high tower at the
// lowest, and one who runs in from afar at the full rate as soon as he is near. The receiver's copies of the far ones,
// moved on between snapshots as a client's copies are, never correct by more than the large correction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "shooter/net/copy_motion.h"
#include "shooter/net/frames.h"
#include "shooter/net/interest.h"
#include "testing/shooter/shooter_server_test.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

constexpr float RunningSpeed = 8;
// The content's defaults, which the server reads.
const InterestSettings Rates;

float Distance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// A player who spawns at a place and then sends his snapshot 20 times a second from where his path puts him.
struct Mover {
    ShooterProbe* Probe = nullptr;
    int32_t Team = 1;
    std::function<Vector3(double)> Path;
    double NextSnapshot = 0;
    int32_t Number = 0;
    Vector3 Last;

    void Spawn(double now) {
        const Vector3 at = Path(now);
        Probe->SendSpawn(Probe->ViewId(), Team, at);
        Last = at;
    }
    void Step(double now) {
        if (now < NextSnapshot) return;
        NextSnapshot = now + 0.05;
        const Vector3 at = Path(now), ahead = Path(now + 0.01);
        PropertyTable table;
        table.Set("viewId", Probe->ViewId());
        table.Set("seq", ++Number);
        table.Set("state", int32_t{2});
        table.Set("grounded", true);
        table.Set("gun", uint8_t{0});
        table.Set("fp", int32_t{0});
        table.Set("px", at.x);
        table.Set("py", at.y);
        table.Set("pz", at.z);
        table.Set("rx", 0.f);
        table.Set("ry", 0.f);
        table.Set("rz", 0.f);
        table.Set("rw", 1.f);
        table.Set("hx", at.x);
        table.Set("hy", at.y + 1.6f);
        table.Set("hz", at.z + 1);
        table.Set("vx", (ahead.x - at.x) / 0.01f);
        table.Set("vy", 0.f);
        table.Set("vz", (ahead.z - at.z) / 0.01f);
        Probe->SendEvent(EventCode::PlayerSnapshotEvent, table);
        Last = at;
        Sent.push_back(at);
    }
    // The number of the first snapshot that he sent from within that distance of a point; 0 before.
    int32_t FirstNearSend(const Vector3& point, float distance) const;
    // Where each snapshot was sent from, by its number less one.
    std::vector<Vector3> Sent;
};

int32_t Mover::FirstNearSend(const Vector3& point, float distance) const {
    for (size_t i = 0; i < Sent.size(); ++i) {
        if (Distance(Sent[i], point) <= distance) return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

class InterestTest : public ShooterServerTest {
protected:
    InterestTest() {
        for (const char* nick : {"Dara", "Babak", "Sima", "Kian"}) Honest(nick);
        probes[0]->CreateRoom({.roomName = "Interest",
                               .sceneName = "Sangar",
                               .gameMode = GameMode::TDM,
                               .goal = 1000,
                               .time = 600,
                               .maxPlayers = 4});
        EXPECT_TRUE(Until([&] { return probes[0]->Joined(); }));
        for (size_t i = 1; i < probes.size(); ++i) probes[i]->JoinRoom();
        EXPECT_TRUE(Until([&] { return std::ranges::all_of(probes, [](auto& p) { return p->Joined(); }); }));
        for (size_t i = 0; i < probes.size(); ++i) {
            PropertyTable team;
            team.Set("Team", std::string(i < 2 ? "Team1" : "Team2"));
            auto& network = probes[i]->Session().Network;
            network.SetPlayerProperties(network.LocalPlayer(), team);
        }
        EXPECT_TRUE(Until([&] { return probes[0]->Session().RoomState.HumanPlayerList().size() == 4; }));
        probes[0]->StartMatch();
        EXPECT_TRUE(Until([&] { return LogLines("[Match] Match started.") > 0; }, 20s)) << server.Output();
        // Past the countdown: the match plays.
        EXPECT_TRUE(Until(
            [&] {
                return std::ranges::any_of(probes[0]->Recent(), [](const auto& arrival) {
                    return arrival.Code == EventCode::MatchStateEvent && arrival.Table.ReadInt32("state", -1) == 1;
                });
            },
            20s));
    }

    double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count(); }

    // Everybody moves and sends for that long; the receiver (the first mover) sees each arrival of the others.
    void Play(std::vector<Mover>& movers, double seconds,
              const std::function<void(int32_t sender, const PropertyTable&, double now)>& seen) {
        ShooterProbe& receiver = *movers.front().Probe;
        receiver.SnapshotSeen = [&](const PropertyTable& table) {
            seen(table.ReadInt32(SenderActorKey, 0), table, Now());
        };
        const double end = Now() + seconds;
        while (Now() < end) {
            const double now = Now();
            for (Mover& mover : movers) mover.Step(now);
            for (auto& probe : probes) probe->Update();
            std::this_thread::sleep_for(1ms);
        }
        receiver.SnapshotSeen = nullptr;
    }

    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

TEST_F(InterestTest, EachPlayerComesAtTheRateOfHisDistanceAndSight) {
    ShooterProbe& dara = *probes[0];
    // Dara stands in the south-east corner; Babak walks 5 m from him; Sima walks behind the high tower, 75 m to 78 m
    // away in the north-west corner; Kian runs to and fro along the south wall 42 m to 56 m away, then straight at
    // Dara.
    const Vector3 corner{28, 0, -28};
    double kianRunsAt = 1e9;
    const auto kianToAndFro = [](double t) {
        // A runner's top speed at the middle of each leg.
        constexpr float Reach = 7, Pace = RunningSpeed / Reach;
        return Vector3{-21 + Reach * std::sin(Pace * static_cast<float>(t)), 0, -27};
    };
    std::vector<Mover> movers = {
        {.Probe = &dara, .Team = 1, .Path = [&](double) { return corner; }},
        {.Probe = probes[1].get(),
         .Team = 1,
         .Path = [&](double t) { return Vector3{corner.x - 5 + 0.5f * std::sin(static_cast<float>(t)), 0, corner.z}; }},
        {.Probe = probes[2].get(),
         .Team = 2,
         .Path =
             [](double t) {
                 // Along the strip that the tower hides from the south-east corner.
                 const float along = 0.5f + 0.5f * std::sin(static_cast<float>(t));
                 return Vector3{-28.5f + 1.3f * along, 0, 21.5f + 5.3f * along};
             }},
        {.Probe = probes[3].get(),
         .Team = 2,
         .Path =
             [&](double t) {
                 if (t < kianRunsAt) return kianToAndFro(t);
                 const Vector3 from = kianToAndFro(kianRunsAt);
                 const float run = static_cast<float>(t - kianRunsAt) * RunningSpeed;
                 return Vector3{std::min(corner.x - 1, from.x + run), 0, -27};
             }},
    };
    for (Mover& mover : movers) mover.Spawn(Now());
    Settle(300ms);
    Play(movers, 1, [](int32_t, const PropertyTable&, double) {});

    // What reaches Dara in a while: each player's snapshots, and his copies of the far two as a client moves them.
    const int32_t babak = probes[1]->Actor(), sima = probes[2]->Actor(), kian = probes[3]->Actor();
    std::map<int32_t, int> arrivals;
    std::map<int32_t, CopyMotion> copies;
    for (int32_t actor : {sima, kian}) copies[actor].Place(movers[actor == sima ? 2 : 3].Last, Now());
    double lastStep = Now();
    const auto take = [&](int32_t sender, const PropertyTable& table, double now) {
        ++arrivals[sender];
        if (const auto copy = copies.find(sender); copy != copies.end()) {
            copy->second.Receive({table.ReadFloat("px").value_or(0), 0, table.ReadFloat("pz").value_or(0)},
                                 {table.ReadFloat("vx").value_or(0), 0, table.ReadFloat("vz").value_or(0)}, now);
        }
    };
    const double seconds = 4, end = Now() + seconds;
    while (Now() < end) {
        Play(movers, 0.005, take);
        const double now = Now();
        for (auto& [actor, copy] : copies) copy.Advance(now, static_cast<float>(now - lastStep), 8);
        lastStep = now;
    }
    EXPECT_GE(arrivals[babak], 0.85 * Rates.NearRate * seconds) << "Babak, 5 m away";
    EXPECT_GE(arrivals[sima], 0.5 * Rates.HiddenRate * seconds) << "Sima, behind the tower";
    EXPECT_LE(arrivals[sima], 1.5 * Rates.HiddenRate * seconds) << "Sima, behind the tower";
    EXPECT_GE(arrivals[kian], 0.5 * Rates.FarRate * seconds) << "Kian, far in the open";
    EXPECT_LE(arrivals[kian], 1.5 * Rates.FarRate * seconds) << "Kian, far in the open";
    for (const auto& [actor, copy] : copies) {
        EXPECT_GT(copy.LargestCorrection(), 0) << actor;
        EXPECT_LT(copy.LargestCorrection(), CopyMotion::LargeCorrection) << actor;
    }

    // Kian runs in. Dara has the first snapshot that he sends within the near distance at once, and the near rate's
    // after: at once is by the snapshots' own numbers, the first near one or, when the far rate forwarded one a moment
    // before, one of the two that he sends in the near rate's interval after it.
    kianRunsAt = Now();
    double firstNearArrival = -1;
    int32_t firstNearNumber = 0;
    int nearArrivals = 0;
    Play(movers, 50.0 / RunningSpeed + 0.5, [&](int32_t sender, const PropertyTable& table, double now) {
        const Vector3 at{table.ReadFloat("px").value_or(0), 0, table.ReadFloat("pz").value_or(0)};
        if (sender != kian || Distance(at, corner) > Rates.NearDistance) return;
        if (firstNearArrival < 0) {
            firstNearArrival = now;
            firstNearNumber = table.ReadInt32("seq", 0);
        }
        ++nearArrivals;
    });
    ASSERT_GE(firstNearArrival, 0);
    const int32_t firstNearSent = movers[3].FirstNearSend(corner, Rates.NearDistance);
    ASSERT_GT(firstNearSent, 0);
    EXPECT_GE(firstNearNumber, firstNearSent);
    EXPECT_LE(firstNearNumber, firstNearSent + 2) << "snapshots of the near distance held back";
    EXPECT_GE(nearArrivals, 0.8 * Rates.NearRate * (Now() - firstNearArrival));
    EXPECT_EQ(dara.SnapshotsOutOfOrder(), 0);
}

}  // namespace
}  // namespace pelmix
