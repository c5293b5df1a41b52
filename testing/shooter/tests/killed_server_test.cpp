// The real `pelmix-server shooter` killed in the middle of a match with bots: each player's client finds its server
// gone, tries to come back for the reconnect's 90 s (on the players' virtual clock) and then gives up once, with the
// reason that the app's hand-off takes for a cancel. No match end, so no signed result, ever reached a player: nothing
// of the match can be credited.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "platform/async/virtual_loop.h"
#include "shooter/net/frames.h"
#include "shooter/net/lobby.h"
#include "shooter/net/transport.h"
#include "testing/process/child_process.h"
#include "testing/shooter/shooter_probe.h"
#include "testing/shooter/waiting.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

class KilledServerTest : public ::testing::Test {
protected:
    KilledServerTest()
        : server({"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1", "-openLobby"}),
          port(server.WaitUntilListening()) {
        for (const char* nick : {"Dara", "Sima"}) {
            probes.push_back(std::make_unique<ShooterProbe>(loop, nick, probes.size() + 1));
            probes.back()->Connect("127.0.0.1", port);
            probes.back()->Session().Callbacks.ConnectionFailed.push_back(
                [this](const std::string& reason) { failures.push_back(reason); });
        }
    }

    // The players kept going, their clock in step with the real one, until the condition holds.
    bool Until(const std::function<bool()>& condition, Duration limit) {
        // The players' clock keeps to the wall clock.
        auto last = std::chrono::steady_clock::now();
        return UntilInRealTime(condition, limit, [&] {
            const auto now = std::chrono::steady_clock::now();
            loop.Advance(std::chrono::duration_cast<Duration>(now - last));
            last = now;
            for (auto& probe : probes) probe->Update();
        });
    }

    VirtualLoop loop;
    ChildProcess server;
    uint16_t port;
    std::vector<std::unique_ptr<ShooterProbe>> probes;
    std::vector<std::string> failures;
};

TEST_F(KilledServerTest, ItsPlayersGiveUpOnceAfterTheReconnectsTimeWithNoResult) {
    ShooterProbe& host = *probes[0];
    ShooterProbe& guest = *probes[1];
    ASSERT_TRUE(Until([&] { return host.Registered() && guest.Registered(); }, 10s));
    host.CreateRoom({.roomName = "Killed",
                     .sceneName = "Sangar",
                     .gameMode = GameMode::TDM,
                     .goal = 100,
                     .time = 600,
                     .maxPlayers = 6,
                     .withBots = true});
    ASSERT_TRUE(Until([&] { return host.Joined(); }, 10s));
    guest.JoinRoom();
    ASSERT_TRUE(Until([&] { return guest.Joined(); }, 10s));
    host.StartMatch();
    ASSERT_TRUE(Until([&] { return guest.Session().Lobby.IsMatchStarted() && guest.BotEntriesSeen() > 10; }, 20s));

    server.Stop(SIGKILL);
    // The transport finds the server gone, at the latest by its time-out; the reconnect tries for 90 s.
    ASSERT_TRUE(Until(
        [&] { return !host.Session().Transport.IsClientConnected() && !guest.Session().Transport.IsClientConnected(); },
        30s));
    EXPECT_TRUE(failures.empty()) << "given up before the reconnect's time";
    for (int second = 0; second < 100 && failures.size() < 2; ++second) {
        loop.Advance(1s);
        for (auto& probe : probes) probe->Update(1ms);
    }
    EXPECT_EQ(failures, (std::vector<std::string>(2, std::string(zv_LiteNetLobby::ReconnectFailedReason))));
    // Once each, however long they go on.
    for (int second = 0; second < 30; ++second) {
        loop.Advance(1s);
        for (auto& probe : probes) probe->Update(1ms);
    }
    EXPECT_EQ(failures.size(), 2u);
    for (auto& probe : probes) {
        EXPECT_EQ(probe->Count(EventCode::MatchEndEvent), 0) << "a result that the server never sent";
        EXPECT_FALSE(probe->Session().Lobby.HasJoinedLobbyRoom());
    }
}

}  // namespace
}  // namespace pelmix
