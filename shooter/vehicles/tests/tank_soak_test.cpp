// The yard's two tanks driven for ten minutes of the virtual clock on a server in the test's process, with the
// server's book of vehicles and its copies: each driver circles, turns his turret and fires now and then. No machine
// warns of a track, each tank's copies keep in step with it, and what the process holds stays flat.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include "platform/log/log_capture.h"
#include "shooter/engine/input.h"
#include "shooter/vehicles/server_vehicles.h"
#include "shooter/vehicles/tank.h"
#include "shooter/vehicles/tests/yard_match.h"
#include "testing/shooter/bots_fixture.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

// A sanitizer's allocator holds freed blocks back a while, and its frames are slow: there the run is three minutes
// and the process's memory is not weighed.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif
constexpr int Minutes = Sanitized ? 3 : 10;

// The process's resident memory, MB.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class TankSoakTest : public InProcessYardTest {
protected:
    // Longer than the run.
    TankSoakTest() { MatchTime = 900; }
    zv_ServerVehicleBook& book = *server.assembly->Vehicles();
};

TEST_F(TankSoakTest, TwoTanksDrivenForTenMinutesWarnOfNoTrackKeepInStepAndHoldTheirMemory) {
    LogCapture log;
    const int32_t first = ComputeNetId({-30, 1.3f, -50}), second = ComputeNetId({-50, 1.3f, -50});
    zv_VehicleManager& one = InTheYard(first, {-32.6f, 0.05f, -49.5f});
    ASSERT_TRUE(Paced([&] { return CarOf(*B, second) != nullptr; }, 5s));
    zv_VehicleManager& two = TakeTheWheel(*B, *A, second, {-52.6f, 0.05f, -49.5f});
    ASSERT_NE(book.Find(first), nullptr) << log.All();
    ASSERT_EQ(book.Find(first)->DriverView, A->Runtime.FindPlayerViewByOwner(A->Actor())->ViewID);
    ASSERT_EQ(book.Find(second)->DriverView, B->Runtime.FindPlayerViewByOwner(B->Actor())->ViewID);

    // A circles to the right, B to the left; both turn their turrets and fire every 20 s.
    struct Minute {
        float Copy = 0, Server = 0;
        double Memory = 0;
        size_t Objects = 0;
    };
    std::vector<Minute> minutes;
    A->GameWorld.Service<Input>().Press(KeyCode::W);
    A->GameWorld.Service<Input>().Press(KeyCode::D);
    B->GameWorld.Service<Input>().Press(KeyCode::W);
    B->GameWorld.Service<Input>().Press(KeyCode::A);
    for (int minute = 0; minute < Minutes; ++minute) {
        Minute worst;
        for (int frame = 0; frame < 3000; ++frame) {
            const bool firing = frame % 1000 < 5;
            for (YardPlayer* driver : {A, B}) {
                Input& input = driver->GameWorld.Service<Input>();
                input.MoveMouse(frame % 1000 < 50 ? 4.f : 0.f, 0);
                firing ? input.Press(KeyCode::Mouse0) : input.Release(KeyCode::Mouse0);
            }
            Step();
            if (frame % 25 != 0) continue;
            for (auto [driver, watcher, id] : {std::tuple{A, B, first}, std::tuple{B, A, second}}) {
                zv_VehicleManager* tank = CarOf(*driver, id);
                const Vec3 at = tank->Object().Position();
                worst.Copy = std::max(worst.Copy, Distance(CarOf(*watcher, id)->Object().Position(), at));
                worst.Server = std::max(worst.Server, Distance(book.PositionNow(*book.Find(id)), at));
            }
        }
        worst.Memory = ResidentMegabytes();
        worst.Objects = server.world.ObjectCount() + A->GameWorld.ObjectCount() + B->GameWorld.ObjectCount();
        fmt::print(
            "Minute {}: copies within {:.2f} m, the server's within {:.2f} m, {:.1f} MB, {} objects, speed "
            "{:.1f} m/s.\n",
            minute + 1, worst.Copy, worst.Server, worst.Memory, worst.Objects, one.Body()->Velocity().Length());
        minutes.push_back(worst);
    }
    EXPECT_EQ(log.Count("Track mesh"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
    EXPECT_EQ(log.Count("vehicle message dropped"), 0) << log.All();
    // Still driven at the end, by the same drivers.
    EXPECT_EQ(book.Find(first)->DriverView, A->Runtime.FindPlayerViewByOwner(A->Actor())->ViewID);
    EXPECT_GT(one.Body()->Velocity().Length(), 1);
    EXPECT_GT(two.Body()->Velocity().Length(), 1);
    for (const Minute& minute : minutes) {
        EXPECT_LT(minute.Copy, 1.5f);
        EXPECT_LT(minute.Server, 1.5f);
    }
    // No drift: the last minute's copies are as close as the second's. Memory and objects flat after the first.
    EXPECT_LT(minutes.back().Copy, minutes[1].Copy + 0.3f);
    if (!Sanitized) EXPECT_LT(minutes.back().Memory - minutes[1].Memory, 8);
    EXPECT_LE(minutes.back().Objects, minutes[1].Objects + 6);
}

}  // namespace
}  // namespace pelmix::shooter
