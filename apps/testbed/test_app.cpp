#include "apps/testbed/test_app.h"

#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>

#include "apps/server/games/hosted_games.h"
#include "client/core/popups/popups.h"
#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "platform/text/strings.h"
#include "server/hub/server_code.h"
#include "voice-music/music/server/music_session_server.h"

namespace pelmix {
namespace {

constexpr int HurryFactor = 20;
// A stall of the machine must not become a leap past somebody's turn.
constexpr Duration LongestLeap = 500ms;

// Clients ask for one in every room. They are refused, unless the test registers settings of its own.
TestServer::Options WithMusicSessions(TestServer::Options options) {
    options.Prepare = [prepare = options.Prepare](ServerCode& server) {
        MusicSessionServer::Register(server, {});
        if (prepare) prepare(server);
    };
    return options;
}

// The whole app's games, with their content from beside the program, unless the test brings its own.
TestServer::Options WithTheAppsGames(TestServer::Options options) {
    if (!options.Games) {
        options.Games = [] {
            Random random(1);
            return HostedGames(ProgramFolder() / "content", random);
        };
    }
    return options;
}

// The server opens its robot rooms a few seconds after it starts.
constexpr Duration RobotRoomsOpen = 10s;

}  // namespace

QQuickItem* FirstShownNamed(QQuickItem* item, const QString& prefix) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->objectName().startsWith(prefix)) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = FirstShownNamed(child, prefix)) return found;
    }
    return nullptr;
}

TestServer::Options TestApp::WithRobotRooms() {
    return {.Configure = [](ServerSettings& settings) { settings.Rooms.RobotRooms.IsEnabled = true; }};
}

TestPhone::TestPhone(const ClientAppSettings& settings, Clock& clock, Executor& mainThread)
    : EngineMicrophone(clock, MakeTone(VoiceHertz, 1)),
      FallbackMicrophone(clock, MakeTone(VoiceHertz, 1)),
      App(settings, {clock, mainThread, Chance, Device}, {EngineMicrophone, FallbackMicrophone}) {}

TestApp::TestApp(TestServer::Options options)
    : Server(WithMusicSessions(WithTheAppsGames(std::move(options)))),
      Pictures({.MaxBodyBytes = PictureServer::DefaultMaxBytes}, Folder / "pictures",
               TicketSigner(Server.Time(), TestServer::TicketSecret)) {
    ClientConfig& client = Settings.Client;
    client.serverData.ServerPort = Server.Port();
    client.serverData.server_Media_IP = ReplaceAll(Pictures.Address(), "http://", "");
    client.ConnectionKey = Server.Settings.Transport.ConnectionKey;
    client.Storetype = StoreType::GooglePlay;
}

TestPlayer& TestApp::Open(const std::string& device) {
    ClientAppSettings settings = Settings;
    settings.Client.DataPath = Folder / "devices" / device;
    return _players.emplace_back(settings, Server.Time(), Main);
}

TestPlayer& TestApp::Join(const std::string& name) {
    TestPlayer& player = Open(name);
    SignIn(player.Client, name);
    return player;
}

void TestApp::SignIn(ClientCode& client, const std::string& name) {
    Await([&] { return client.ConecctetComplet; }, "the login of " + name);
    client.SendDataToServer(Net_ProfileUpdate{.Type = "profile", .UserID = client.MyId(), .Name = name});
    Await([&] { return client.MyProfile.Name == name; }, "the name " + name);
    // The server's welcome comes a little later, and would get in the way of whatever the test clicks then.
    HurryUntil([&] { return client.Pop().TimerWindowse.IsActive(); });
    client.Pop().TimerWindowse.Hide();
}

void TestApp::Close(TestPlayer& player) {
    _players.remove_if([&](const TestPlayer& other) { return &other == &player; });
}

namespace {

void AwaitSeat(TestPlayer& player, const QString& seat, const std::function<bool(const QString&)>& taken) {
    if (!WaitUntil([&] {
            const QQuickItem* item = player.Find(seat);
            return item && taken(item->property("userId").toString());
        }))
        throw Error("Waited in vain for " + seat.toStdString() + " to be taken");
}

}  // namespace

void TestPlayer::Sit(int seat) {
    const QString name = "seat" + QString::number(seat);
    Click(name);
    AwaitSeat(*this, name, [&](const QString& user) { return user == ToQt(Id()); });
}

void TestPlayer::SeatRobot(int seat) {
    const QString name = "seat" + QString::number(seat);
    Click(name);
    Click("question/yes");
    AwaitSeat(*this, name, [&](const QString& user) { return !user.isEmpty() && user != ToQt(Id()); });
}

void TestApp::SitWithRobots(TestPlayer& player, const QString& game, int seat) {
    Skip(RobotRoomsOpen);
    player.Click("tile:" + game + "/rooms");
    QString row;
    HurryUntil([&] {
        const QQuickItem* found = FirstShownNamed(player.Find("RoomList"), "room:");
        if (found) row = found->objectName();
        return found != nullptr;
    });
    player.Click(row);
    player.Click("seat" + QString::number(seat));
    player.Click("setReady");
}

void TestApp::Await(const std::function<bool()>& condition, const std::string& what) {
    if (!WaitUntil(condition, 2 * UiPatience)) throw Error("Waited in vain for " + what);
}

void TestApp::HurryUntil(const std::function<bool()>& condition) {
    QElapsedTimer passed;
    passed.start();
    const ThreadPool& thinking = Server.Code().RobotThinking();
    const auto hurried = [&] {
        if (condition()) return true;
        const std::chrono::milliseconds real(passed.restart());
        // A robot thinks within a budget on this clock: hurried meanwhile, it would think less on a slow machine than
        // on a fast one, and play worse.
        if (thinking.IsIdle()) Skip(std::min<Duration>(real * (HurryFactor - 1), LongestLeap));
        return false;
    };
    Await(hurried, "a condition, with the clock hurried");
}

void TestApp::PutPicture(const std::string& id, const QImage& picture) const {
    std::filesystem::create_directories(Folder / "pictures");
    picture.save(ToQt((Folder / "pictures" / (id + ".jpg")).string()), "PNG");
}

}  // namespace pelmix
