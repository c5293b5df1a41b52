// A whole app server inside the test's process, on a free port, with an empty database and an SMS gateway of its own.
#pragma once

#include <string_view>
#include <thread>

#include "platform/async/system_clock.h"
#include "platform/files/files.h"
#include "server/hub/server_settings.h"
#include "testing/server/scripted_client.h"
#include "testing/server/sms_inbox.h"

namespace pelmix {

class ServerCode;

// A new seed for a whole-app test's chance, which it logs, so that the log of a failure tells how to replay it.
uint64_t LoggedSeed(std::string_view what);

// It hosts the games that it is given, and keeps no robot rooms unless the settings are changed.
class TestServer {
public:
    static constexpr char TicketSecret[] = "the tests' ticket secret";

    struct Options {
        std::function<void(ServerSettings&)> Configure;
        // Runs before each start: the place to add a feature's records and hooks.
        std::function<void(ServerCode&)> Prepare;
        // In place of the real clock; it must outlive the server.
        Clock* Time = nullptr;
        // The games that it hosts, made anew at each start; none when it is not set.
        std::function<GameCatalog()> Games;
    };

    // Returns once the store has loaded.
    TestServer() : TestServer(Options()) {}
    explicit TestServer(Options options);
    ~TestServer() { Stop(); }

    // Stops in order, saving everything. Start() goes on with the same database and port, and the present Settings.
    void Stop();
    void Start();
    // Signs the device up and restarts with its account as the owner; gives its user id.
    std::string MakeOwner(const std::string& deviceId);

    uint16_t Port() const { return Settings.ServerPort; }
    ServerCode& Code() { return *_server; }
    // Moves the real clock on.
    void Skip(Duration duration) { _realClock.Skip(duration); }
    Clock& Time() { return _options.Time ? *_options.Time : _realClock; }

    // The protocol's records and those of its games, as its clients read them.
    const RecordRegistry& Records() const { return _records; }
    std::unique_ptr<ScriptedClient> Connect();
    std::unique_ptr<ScriptedClient> LogIn(const std::string& deviceId);

    ServerSettings Settings;
    SmsInbox Sms;

private:
    const Options _options;
    const RecordRegistry _records;
    SystemClock _realClock;
    const TemporaryFolder _folder;
    std::shared_ptr<ServerCode> _server;
    std::thread _mainThread;
};

}  // namespace pelmix
