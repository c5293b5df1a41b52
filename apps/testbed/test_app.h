// The whole app in one process: a real server, and real clients whose windows are driven by clicks.
//
//   TestApp app;
//   TestPlayer& sara = app.Join("سارا");       // signed in, at the home page
//   sara.Click("tabs/settings");               // a player is a UiDriver; its features are in sara.App
//   app.HurryUntil([&] { return sara.IsShown("settingsTab/name"); });
//
// A test that needs another server starts it with TestServer::TicketSecret and writes its address into `app.Settings`
// before anybody joins, as ChatApp does.
#pragma once

#include <list>

class QQuickItem;

#include "apps/client/client_app.h"
#include "platform/async/random.h"
#include "platform/audio/clip_microphone.h"
#include "platform/ui/main_thread.h"
#include "platform/ui/testing/ui_driver.h"
#include "services/pictures/picture_server.h"
#include "testing/client/fake_device.h"
#include "testing/server/test_server.h"

namespace pelmix {

/// What a player's window stands on. Both microphones hear a steady tone.
struct TestPhone {
    static constexpr double VoiceHertz = 440;

    TestPhone(const ClientAppSettings& settings, Clock& clock, Executor& mainThread);

    FakeDevice Device;
    Random Chance{LoggedSeed("player")};
    ClipMicrophone EngineMicrophone;
    ClipMicrophone FallbackMicrophone;
    ClientApp App;
    ClientCode& Client = App.Client;
};

class TestPlayer : public TestPhone, public UiDriver {
public:
    TestPlayer(const ClientAppSettings& settings, Clock& clock, Executor& mainThread)
        : TestPhone(settings, clock, mainThread), UiDriver(App.Window) {}

    const std::string& Id() const { return Client.MyId(); }

    /// Taps the seat and waits until the room shows him in it: a tap on another seat before then would move him.
    void Sit(int seat);
    /// Taps a free seat, says yes to a robot in it, and waits until the robot sits.
    void SeatRobot(int seat);
};

/// The first visible item under `item`, itself included, whose object name begins with `prefix`.
QQuickItem* FirstShownNamed(QQuickItem* item, const QString& prefix);

class TestApp {
public:
    /// The server keeps rooms of robots open, as the real one does.
    static TestServer::Options WithRobotRooms();

    /// The server hosts every game of the app, unless `options` names others.
    explicit TestApp(TestServer::Options options = {});

    /// A new user of that name, signed in and at the home page.
    TestPlayer& Join(const std::string& name);
    /// The client's user, once logged in, takes that name, and the server's welcome is out of the way.
    void SignIn(ClientCode& client, const std::string& name);
    /// Starts a client and waits for nothing. The same device name gives the same data folder, and so the same account.
    TestPlayer& Open(const std::string& device);
    /// Quits the player's client, as closing its window does.
    void Close(TestPlayer& player);
    /// Takes the free seat of the first room of robots that the game's room list shows, and is ready. The server
    /// opens those rooms a few seconds after its start, so this waits for them.
    void SitWithRobots(TestPlayer& player, const QString& game, int seat);

    // Runs the clients until the condition holds; throws when it never does.
    static void Await(const std::function<bool()>& condition, const std::string& what);
    /// Moves the one clock of server and clients on.
    void Skip(Duration duration) { Server.Skip(duration); }
    /// Waits for the condition while that clock runs twenty times as fast; throws when it never holds.
    void HurryUntil(const std::function<bool()>& condition);

    /// Gives the user or clan a picture on the picture server.
    void PutPicture(const std::string& id, const QImage& picture) const;

    MainThread Main;
    TemporaryFolder Folder;
    TestServer Server;
    PictureServer Pictures;
    /// For the clients that start from now on.
    ClientAppSettings Settings;

private:
    std::list<TestPlayer> _players;
};

}  // namespace pelmix
