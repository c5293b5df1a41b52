// The real `pelmix-server shooter` on the loopback address and the players a test adds to it, honest probes and
// rogues, all kept going while the test waits. Only tests include it: it is a test fixture.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/async/system_clock.h"
#include "protocol/ticket/ticket.h"
#include "testing/process/child_process.h"
#include "testing/shooter/rogue_probe.h"
#include "testing/shooter/shooter_probe.h"
#include "testing/shooter/waiting.h"

namespace pelmix {

struct ShooterServerOptions {
    // Rooms open to everybody, not only to the app's signed-in players.
    bool OpenLobby = true;
    ChildProcess::Environment Environment;
    // More of the server's own options ("-accountsUrl", ...).
    std::vector<std::string> Arguments;
};

class ShooterServerTest : public ::testing::Test {
protected:
    explicit ShooterServerTest(const ShooterServerOptions& options = {})
        : server(CommandLine(options), options.Environment), port(server.WaitUntilListening()) {}

    // A probe not yet connected, for a player who needs something set first.
    ShooterProbe& AddProbe(const std::string& nick) {
        probes.push_back(std::make_unique<ShooterProbe>(clock, nick, probes.size() + 1));
        return *probes.back();
    }
    // An honest player, connected and registered.
    ShooterProbe& Honest(const std::string& nick) {
        ShooterProbe& probe = AddProbe(nick);
        probe.Connect("127.0.0.1", port);
        EXPECT_TRUE(Until([&] { return probe.Registered(); })) << nick;
        return probe;
    }
    // A player whose app hands him a fresh ticket of his user, signed by `tickets`, at every connection: connected,
    // and registered unless `wait` is false.
    ShooterProbe& Ticketed(const std::string& nick, const TicketSigner& tickets, const std::string& userId,
                           bool wait = true) {
        ShooterProbe& probe = AddProbe(nick);
        probe.Session().Lobby.SetTicketSource([&tickets, userId](std::function<void(const std::string&)> done) {
            done(tickets.Sign({userId}));
            return Subscription();
        });
        probe.Connect("127.0.0.1", port);
        if (wait) EXPECT_TRUE(Until([&] { return probe.Registered(); })) << nick;
        return probe;
    }
    // A rogue, connected and nothing more.
    RogueProbe& AddRogue() {
        rogues.push_back(std::make_unique<RogueProbe>(port));
        RogueProbe& added = *rogues.back();
        EXPECT_TRUE(Until([&] { return added.Connected(); }));
        return added;
    }

    // Everybody kept going until the condition holds; false once the limit has passed.
    bool Until(const std::function<bool()>& condition, Duration limit = std::chrono::seconds(10)) {
        return UntilInRealTime(condition, limit, [this] {
            for (auto& probe : probes) probe->Update();
            for (auto& raw : rogues) raw->Poll();
        });
    }
    void Settle(Duration time = std::chrono::milliseconds(500)) {
        const auto end = std::chrono::steady_clock::now() + time;
        Until([&] { return std::chrono::steady_clock::now() > end; }, time + std::chrono::seconds(1));
    }
    // The server has logged that text once, waiting for the line first: its log comes through a pipe of its own,
    // which may bring a line after the packets that it sent.
    ::testing::AssertionResult LoggedOnce(std::string_view text) {
        Until([&] { return LogLines(text) > 0; });
        const int lines = LogLines(text);
        if (lines == 1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "logged " << lines << " times: " << text;
    }
    // How often the server has logged that text so far.
    int LogLines(std::string_view text) const {
        const std::string output = server.Output();
        int count = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++count;
        return count;
    }

    SystemClock clock;
    ChildProcess server;
    uint16_t port;
    std::vector<std::unique_ptr<ShooterProbe>> probes;
    std::vector<std::unique_ptr<RogueProbe>> rogues;

private:
    static std::vector<std::string> CommandLine(const ShooterServerOptions& options) {
        std::vector<std::string> command{"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1"};
        if (options.OpenLobby) command.emplace_back("-openLobby");
        command.insert(command.end(), options.Arguments.begin(), options.Arguments.end());
        command.insert(command.end(), {"--log-level", "info"});
        return command;
    }
};

}  // namespace pelmix
