// A listen host: a player's own process that serves the match, as offline play and a room opened on the player's
// phone do. It checks what its guests say of their players and guns as the dedicated server does.
#include <gtest/gtest.h>

#include <thread>

#include "platform/log/log_capture.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "testing/shooter/match_fixture.h"
#include "testing/shooter/rogue_probe.h"

namespace pelmix::shooter::testing {
namespace {

using namespace std::chrono_literals;

TEST(ListenHost, ChecksItsGuestsPlayersAndGunsAsTheDedicatedServerDoes) {
    LogCapture log;
    VirtualLoop loop;
    const ShooterGameData data{.SceneNames = {"Sangar"}, .GameModes = {{GameMode::TDM, {300}}}};
    MatchPlayer host(loop, "Dara", 3, data, true);
    ASSERT_TRUE(host.session->Transport.StartServer(0, "127.0.0.1"));
    host.session->RoomState.CreateRoom(SangarRoom(), 0);
    RogueProbe rogue(host.session->Transport.Port());
    auto until = [&](const std::function<bool()>& condition) {
        for (int i = 0; i < 500 && !condition(); ++i) {
            rogue.Poll();
            host.session->Update(1ms);
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    };
    ASSERT_TRUE(until([&] { return rogue.Connected(); }));
    rogue.Register("Rogue");
    ASSERT_TRUE(until([&] { return rogue.Actor() >= 2; }));
    rogue.Join();
    ASSERT_TRUE(until([&] { return host.session->RoomState.GetPlayer(rogue.Actor()) != nullptr; }));

    const int32_t own = rogue.Actor() * Keys::ViewIdsPerActor + 1000;
    // A player who stands, then is 50 m on at once.
    auto snapshot = [&](float z) {
        PropertyTable table;
        table.Set("viewId", own);
        table.Set("px", 1.0f);
        table.Set("py", 0.0f);
        table.Set("pz", z);
        return table;
    };
    rogue.SendEvent(EventCode::PlayerSnapshotEvent, snapshot(0));
    PropertyTable damage;
    damage.Set("cmd", 0);
    damage.Set("viewId", host.Actor() * Keys::ViewIdsPerActor + 1000);
    damage.Set("actor", host.Actor());
    damage.Set("damage", 999);
    damage.Set("cause", 0);
    damage.Set("weapon", 0);
    for (int i = 0; i < 2; ++i) {
        rogue.SendEvent(EventCode::PlayerSnapshotEvent, snapshot(50));
        rogue.SendEvent(EventCode::HealthEvent, damage);
    }
    until([] { return false; });
    EXPECT_EQ(log.Count(fmt::format("Dropped a snapshot beyond its speed from actor {}", rogue.Actor())), 1);
    EXPECT_EQ(log.Count("damage beyond the gun's"), 1);
}

}  // namespace
}  // namespace pelmix::shooter::testing
