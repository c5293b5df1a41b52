#include "shooter/net/ping_tracker.h"

#include <map>

#include "platform/async/virtual_loop.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/lobby_controller.h"
#include "testing/shooter/memory_lobby_preferences.h"
#include "testing/shooter/session_fixture.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

TEST_F(ShooterSessionTest, APingThatStaysAtTheRoomsLimitTakesThePlayerOutOfTheRoom) {
    ShooterProbe& host = Creator({.roomName = "Arena", .sceneName = "Sangar", .maxPing = 200});
    VirtualLoop loop;
    zv_PingTracker tracker(host.Session(), loop, loop);
    int32_t ping = 199;
    int kicks = 0;
    tracker.PingSource = [&] { return ping; };
    tracker.OnPingKick = [&] { ++kicks; };
    tracker.ApplyShowPing(true);
    tracker.Start();
    loop.RunUntilIdle();
    EXPECT_EQ(tracker.maxPingAllowed, 200);
    EXPECT_EQ(tracker.PingText, "PING: 199");
    EXPECT_FALSE(tracker.HighPingIndicatorShown);

    // At the limit counts as too high; a good sample in between calls the kick off.
    ping = 200;
    loop.Advance(5s);
    EXPECT_TRUE(tracker.isWarned);
    ping = 20;
    loop.Advance(5s);
    EXPECT_FALSE(tracker.isWarned);
    ping = 900;
    loop.Advance(14s);
    EXPECT_EQ(kicks, 0);
    loop.Advance(1s);
    EXPECT_EQ(kicks, 1);
    EXPECT_TRUE(host.Session().Network.hasPingKick);
    // Once out, the tracker measures no more and kicks no more.
    loop.Advance(30s);
    EXPECT_EQ(kicks, 1);
    EXPECT_TRUE(Until([&] { return !host.Session().RoomState.CurrentRoom() || !host.Joined(); }));

    // The server measures nobody against itself, and a room without a limit has 500 ms.
    zv_PingTracker serverTracker(Server, loop, loop);
    serverTracker.PingSource = [] { return 5000; };
    serverTracker.Start();
    loop.Advance(30s);
    EXPECT_FALSE(serverTracker.isWarned);
    EXPECT_EQ(zv_PingTracker(AddProbe("Lone").Session(), loop, loop).maxPingAllowed, 1000);
}

// The room's kick (event 101) takes the player out and leaves 1 under "Kick" for the lobby's pop-up; outside a room
// it does nothing.
TEST_F(ShooterSessionTest, ARoomKickTakesThePlayerOutAndMarksItForTheLobby) {
    ShooterProbe& host = Creator({.roomName = "Arena", .sceneName = "Sangar"});
    MemoryLobbyPreferences store;
    zv_RealtimeNetwork& network = host.Session().Network;
    network.Preferences = &store;
    int heard = 0;
    network.OnKicked = [&] { ++heard; };
    ASSERT_TRUE(network.InRoom());
    network.DispatchNetworkEvent(EventCode::KickPlayerEvent, PropertyTable());
    EXPECT_EQ(store.Values["Kick"], "1");
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(network.InRoom());
    store.Values.clear();
    network.DispatchNetworkEvent(EventCode::KickPlayerEvent, PropertyTable());
    EXPECT_TRUE(store.Values.empty());
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace pelmix::shooter
