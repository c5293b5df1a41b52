// A shooter server in the test's process and probe clients on the loopback address, all polled by the test's thread.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/async/system_clock.h"
#include "shooter/net/dedicated_server.h"
#include "testing/shooter/rogue_probe.h"
#include "testing/shooter/shooter_probe.h"

namespace pelmix::shooter {

using RawClient = RogueProbe;

class ShooterSessionTest : public ::testing::Test {
protected:
    explicit ShooterSessionTest(ShooterGameData data = {});
    ~ShooterSessionTest() override;

    ShooterProbe& AddProbe(const std::string& nick);
    // Polls everybody until the condition holds; false after the limit.
    bool Until(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Polls everybody for a while, for what must not happen.
    void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(300));
    ShooterProbe& Registered(const std::string& nick);
    // A probe that created the room, and one that joined it.
    ShooterProbe& Creator(const ZORVRoomInfo& info = {.roomName = "Arena", .sceneName = "Sangar"});
    ShooterProbe& Joiner(const std::string& nick, const std::string& password = {});
    RawClient& AddRaw();

    zv_LiteNetLobby& ServerLobby() { return Server.Lobby; }
    const PropertyTable& RoomProperties() { return *Server.RoomState.CurrentRoom()->CustomProperties; }

    SystemClock Clock;
    // A server without a match world: its scenes load at once. A test may install the match's checks of clients'
    // events in `Server.Checks`.
    IShooterWorld ServerWorld;
    zv_DedicatedServerBootstrap Bootstrap{{.port = 0}};
    zv_ShooterSession Server;
    std::vector<std::unique_ptr<ShooterProbe>> Probes;
    std::vector<std::unique_ptr<RawClient>> Raws;
};

}  // namespace pelmix::shooter
