/*
 * Runs a real server and client against each other over the loopback address. The server echoes
 * each payload, and the client's events fill `Received` and `Disconnects`, which the tests wait on
 * through PollUntil because nothing arrives at once.
 */
#include <gtest/gtest.h>

#include "platform/log/log_capture.h"
#include "protocol/frame.h"
#include "protocol/lite_net_client.h"
#include "protocol/lite_net_server.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;

// Members are destroyed in reverse order: the subscriptions go before the client, and the log
// capture, declared first, outlasts both endpoints.
struct Endpoints : testing::Test {
    Endpoints() {
        Listening += Client.OnDataReceived.Subscribe([this](std::string_view data) { Received.emplace_back(data); });
        Listening += Client.OnDisconnected.Subscribe([this] { ++Disconnects; });
        // Port 0 lets the system pick a free port, which Connect then asks the server for.
        EXPECT_TRUE(Server.StartServer("127.0.0.1", "", 0));
    }

    // A peer sends bytes as they are, so the echo has to frame the payload itself; the client's
    // SendReliable takes it bare.
    static LiteNetServer::Events Echo() {
        return {.OnDataReceived = [](const PeerPtr& peer, std::string payload) {
            peer->Send(ShareBytes(FramePayload(payload)));
        }};
    }

    // Returns what the condition said last. It is checked once more after the final poll, so an
    // event that arrives right at the deadline still counts.
    bool PollUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        bool holds = false;
        while (!(holds = condition()) && std::chrono::steady_clock::now() < deadline) Client.Poll(5ms);
        return holds;
    }

    void Connect() {
        Client.Connect("127.0.0.1", Server.Port());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(PollUntil([this] { return Client.IsConnected(); }));
    }

    LogCapture Logged;
    LiteNetServer Server{{.ConnectionKey = "key", .Threads = 1}, Echo()};
    LiteNetClient Client{"key"};
    Subscriptions Listening;
    std::vector<std::string> Received;
    int Disconnects = 0;
};

// The early message must be dropped, not queued: `Received` has to equal the three payloads
// exactly. Their sizes lie on both sides of the 65,000-byte limit of the short frame, and the
// small last one shows that the order holds after a long frame.
TEST_F(Endpoints, PayloadsOfBothFormsArriveWhole) {
    Client.SendReliable("sent too early");
    Connect();
    const std::vector<std::string> payloads = {std::string(65'000, 'a'), std::string(65'001, 'b'), "c"};
    for (const std::string& payload : payloads) Client.SendReliable(payload);
    EXPECT_TRUE(PollUntil([&] { return Received == payloads; }));
}

TEST_F(Endpoints, TheClientConnectsAgainAfterEitherSideHasLeft) {
    // The server counts a peer a little after the client sees itself connected, and forgets it a little after it
    // has left.
    Connect();
    ASSERT_TRUE(PollUntil([this] { return Server.GetPerNicStats() == "[1Gb]:1 [10Gb]:0"; }));
    Client.Disconnect();
    EXPECT_EQ(Client.GetRTT(), 0);
    ASSERT_TRUE(PollUntil([this] { return Server.GetPerNicStats() == "[1Gb]:0 [10Gb]:0"; }));
    Connect();
    // The client's own Disconnect raises the event too, and exactly once.
    EXPECT_EQ(Disconnects, 1);

    ASSERT_TRUE(PollUntil([this] { return Server.GetPerNicStats() == "[1Gb]:1 [10Gb]:0"; }));
    Server.StopAll();
    EXPECT_TRUE(PollUntil([this] { return Disconnects == 2; }));
    EXPECT_FALSE(Client.IsConnected());
}

// The fixture's server already holds the port.
TEST_F(Endpoints, ATakenPortIsReported) {
    LiteNetServer second({.Threads = 1}, {});
    EXPECT_FALSE(second.StartServer(Server.Port()));
    EXPECT_TRUE(Logged.Contains("Failed to bind [unified]"));
    EXPECT_TRUE(Logged.Contains("[LiteNetServer] CRITICAL: No listener started!"));
}

}  // namespace
}  // namespace pelmix
