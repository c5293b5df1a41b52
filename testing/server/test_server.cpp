/*
 * Runs a server on a thread of its own and lets a test stop and restart it. What must survive a
 * restart lives in the fixture: the settings, the folder and the database's connection string. The
 * server object and its thread are made anew by each start.
 */
#include "testing/server/test_server.h"

#include "platform/log/log.h"
#include "server/hub/server_code.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix {

namespace {

GameCatalog GamesOf(const TestServer::Options& options) {
    return options.Games ? options.Games() : GameCatalog({});
}

}  // namespace

TestServer::TestServer(Options options)
    : _options(std::move(options)), _records(ScriptedClient::RecordsWith(GamesOf(_options))) {
    Settings.Bind = "127.0.0.1";
    Settings.ServerPort = 0;
    Settings.Transport.Threads = 2;
    Settings.Transport.MaxPeers = 200;
    Settings.Transport.DisconnectTimeout = 60s;
    Settings.DataFolder = _folder.Path();
    Settings.TicketSecret = TicketSecret;
    Settings.Login.Sms = Sms.Sender();
    Settings.Store.pgConnectionString = PostgresCluster::Shared().FreshDatabase();
    Settings.Rooms.EndpointFolder = _folder.Path();
    Settings.Rooms.BugFolder = _folder / "BugReports";
    Settings.Rooms.RobotRooms.IsEnabled = false;
    // Runs after the defaults, so a test can override each of them, and before the first start
    // reads them.
    if (_options.Configure) _options.Configure(Settings);
    Start();
}

uint64_t LoggedSeed(std::string_view what) {
    const uint64_t seed = Random::FromEntropy().NextUInt64();
    Log::Info("[Test] The {} plays from seed {}", what, seed);
    return seed;
}

void TestServer::Start() {
    if (_server) return;
    // A fixed seed would draw the same user ids again after a restart.
    auto server = std::make_shared<ServerCode>(Settings, GamesOf(_options), Time(), Random(LoggedSeed("server")));
    if (_options.Prepare) _options.Prepare(*server);
    server->Start();
    // The first start asks for port 0 and gets a free one; storing it makes later starts ask for
    // that same port.
    Settings.ServerPort = server->Port();
    // Set only once the start has succeeded: if it throws, the pointer stays null and Stop() has
    // no thread to join.
    _server = std::move(server);
    _mainThread = std::thread([this] {
        _server->Run();
        _server->Stop();
    });
}

void TestServer::Stop() {
    if (!_server) return;
    _server->RequestStop();
    // The thread uses the server until its own Stop() returns, so it must be joined before the
    // pointer is reset.
    _mainThread.join();
    _server.reset();
}

std::string TestServer::MakeOwner(const std::string& deviceId) {
    // The client is a temporary that ends with this statement, so it is gone before the server
    // stops.
    const std::string userId = LogIn(deviceId)->UserId();
    Stop();
    Settings.Accounts.OwnerAccounts.push_back(userId);
    Start();
    return userId;
}

std::unique_ptr<ScriptedClient> TestServer::Connect() {
    return std::make_unique<ScriptedClient>(Port(), _records, Settings.Transport.ConnectionKey);
}

std::unique_ptr<ScriptedClient> TestServer::LogIn(const std::string& deviceId) {
    auto client = Connect();
    client->LogIn(deviceId);
    return client;
}

}  // namespace pelmix
