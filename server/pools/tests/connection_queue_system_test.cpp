/*
 * Checks the login throttle's slots, refusals and timeout without real threads or real waiting.
 * The pool holds posted work until the test runs it, and the test moves the time by hand, so a
 * slot stays taken for as long as a test needs.
 */
#include "server/pools/connection_queue_system.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "testing/hub/fake_peer.h"

namespace pelmix {
namespace {

// Work stays "running" until the test lets it finish.
struct HeldPool final : Executor {
    void Post(Action action) override { Held.push_back(std::move(action)); }
    void RunFirst() {
        // Taken out before it runs, since the action may call RunFirst() itself, as the slow work
        // below does.
        const Action action = std::move(Held.front());
        Held.pop_front();
        action();
    }

    std::deque<Action> Held;
};

struct ConnectionQueue : testing::Test {
    void Ask(const std::string& device) {
        // A new peer for each request, so only the device can make it a duplicate.
        Queue.Enqueue({.deviceid = device}, std::make_shared<FakePeer>(), [](const auto& info, const PeerPtr&) {
            if (info.deviceid == "bad") throw std::runtime_error("broken");
        });
    }
    std::string Stats() const { return Queue.GetStats().ToString(); }

    LogCapture Logged;
    VirtualLoop Time;
    HeldPool Pool;
    // Declared last, so it is destroyed first, while the clock and the pool still exist.
    ConnectionQueueSystem Queue{Time, Pool};
};

TEST_F(ConnectionQueue, AdmitsFiveAtATimeAndRefusesAWaitingDuplicate) {
    Ask("too early");
    Queue.Start();
    // Five take the slots and the first "f" waits; the second "f" is refused. The last "a" may
    // wait, because the earlier one is running, not waiting.
    for (const char* device : {"a", "bad", "c", "d", "e", "f", "f", "a"}) Ask(device);
    EXPECT_EQ(Stats(), "Queue:2 | Active:5/5 | Processed:0 | Timeout:0 | Errors:0");
    EXPECT_EQ(Logged.Count(LogLevel::Warning), 2);

    while (!Pool.Held.empty()) Pool.RunFirst();
    EXPECT_EQ(Stats(), "Queue:0 | Active:0/5 | Processed:6 | Timeout:0 | Errors:1");
    Queue.Dispose();
    EXPECT_THROW(Queue.Start(), std::exception);
}

TEST_F(ConnectionQueue, SlowWorkLosesItsSlot) {
    Queue.Start();
    Queue.Enqueue({.deviceid = "slow"}, nullptr, [this](const auto&, const PeerPtr&) {
        // Passes the 10 s limit while the work is still running; the nested call then runs what
        // the pool has received meanwhile.
        Time.Advance(12s);
        Pool.RunFirst();
    });
    Pool.RunFirst();
    EXPECT_EQ(Stats(), "Queue:0 | Active:0/5 | Processed:0 | Timeout:1 | Errors:0");
    EXPECT_TRUE(Logged.Contains("Timeout: slow (12.0s)"));
}

}  // namespace
}  // namespace pelmix
