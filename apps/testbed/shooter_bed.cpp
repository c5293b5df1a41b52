#include "apps/testbed/shooter_bed.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include <regex>

#include "apps/server/games/hosted_games.h"
#include "apps/testbed/bed_line.h"
#include "apps/testbed/bed_walks.h"
#include "apps/testbed/window_system.h"
#include "platform/audio/devices/device_microphone.h"
#include "platform/audio/devices/device_sink.h"
#include "platform/audio/null_sink.h"
#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "platform/ui/phone_window.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix {
namespace {

// The most that one move of the hand goes, in pixels: a quick flick, well inside the quarter of the view after which
// the match puts the pointer back.
constexpr double HandStep = 20;
// A match of 30 s, its end board's count of 15 and the fleet's start, on a busy machine.
constexpr std::chrono::minutes MatchPatience{3};
// A button's kind that stands out, `Button.Primary`: a side's button is so while the player is on it.
constexpr int PrimaryButton = 0;
// How long a move of the pointer may take to reach a window of the program, from the X server.
constexpr std::chrono::milliseconds MoveTaken{250};

// Counts the pointer's moves that the program's windows take from the platform.
class MovesTaken final : public QObject {
public:
    explicit MovesTaken(QObject* application) : QObject(application) { application->installEventFilter(this); }
    int Count = 0;

private:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) ++Count;
        return false;
    }
};

// The game's content in the test's folder, where a test may change it.
std::filesystem::path CopiedContent(const TemporaryFolder& folder) {
    const std::filesystem::path content = folder.Path() / "shooter";
    std::filesystem::copy(PELMIX_SHOOTER_CONTENT, content, std::filesystem::copy_options::recursive);
    return content;
}

// Each mode's first time limits 30 s, the shortest a room may make it, and a minute, an elimination match of one round
// won and a demolition match of two, and the end board counting 15 s.
void ShortenMatches(const std::filesystem::path& content) {
    std::string data = ReadFile(content / "GameData.json").value_or("");
    static const std::regex limits(R"("timeLimits": \[)");
    data = std::regex_replace(data, limits, R"("timeLimits": [30, 60, )");
    // Elimination's match to one round won, demolition's to two.
    static const std::regex elimination(R"(("gameMode": "ELIM"[^\n]*"GameGoalsOptions": \[))");
    data = std::regex_replace(data, elimination, "$011, ");
    static const std::regex demolition(R"(("gameMode": "DM"[^\n]*"GameGoalsOptions": \[))");
    data = std::regex_replace(data, demolition, "$012, ");
    static const std::regex countdown(R"("afterMatchCountdown": ([0-9]+),)");
    data = std::regex_replace(data, countdown, R"("afterMatchCountdown": $1, "matchEndReturnDelay": 15,)");
    WriteFileAtomically(content / "GameData.json", data);
}

}  // namespace

namespace {

std::unique_ptr<Microphone> BedMicrophone(const Clock& clock, const std::optional<SoundDevices>& devices) {
    if (devices) return std::make_unique<DeviceMicrophone>(devices->Source);
    return std::make_unique<ClipMicrophone>(clock, MakeTone(TestPhone::VoiceHertz, 1));
}

}  // namespace

BedPhone::BedPhone(const ClientAppSettings& settings, Clock& clock, Executor& mainThread, WindowPlace place,
                   const std::optional<SoundDevices>& devices)
    : _engineMicrophone(BedMicrophone(clock, devices)),
      _fallbackMicrophone(BedMicrophone(clock, devices)),
      _monitor(devices ? std::make_unique<ServerSpeaker>(devices->Output) : nullptr),
      Program(settings, {clock, mainThread, Chance, Device}, {*_engineMicrophone, *_fallbackMicrophone}, place,
              [this, &mainThread, devices](Mixer& mixer, Clock& pace) -> std::shared_ptr<void> {
                  if (devices) return std::make_shared<DeviceSink>(mixer, pace, devices->Output);
                  return std::make_shared<NullSink>(mixer, pace, mainThread, [this](std::span<const float> stereo) {
                      for (size_t i = 0; i + 1 < stereo.size(); i += Mixer::Channels) {
                          _heard.push_back(stereo[i]);
                          _heardRight.push_back(stereo[i + 1]);
                      }
                  });
              }) {}

BedPlayer::BedPlayer(const ClientAppSettings& settings, Clock& clock, Executor& mainThread, WindowPlace place,
                     const std::optional<SoundDevices>& devices)
    : BedPhone(settings, clock, mainThread, place, devices), UiDriver(App.Window) {}

QQuickWindow& BedPlayer::Window() const {
    return Program.App.Window.Window();
}

QRectF BedPlayer::DrawnRect(const QString& path) {
    QRectF drawn;
    TestApp::Await(
        [&] {
            const QPointer<QQuickItem> item = Find(path);
            if (!item) return false;
            const QRectF before = item->mapRectToScene({0, 0, item->width(), item->height()});
            // A frame drawn from now on lays out what changed before it: where the item stands in it is where the
            // person sees it, unless it moved meanwhile.
            QSignalSpy frames(&Window(), &QQuickWindow::frameSwapped);
            Window().update();
            if (!WaitUntil([&] { return !frames.isEmpty() || !item; }) || !item) return false;
            drawn = item->mapRectToScene({0, 0, item->width(), item->height()});
            return drawn == before;
        },
        "the window's frame with " + path.toStdString() + " in its place");
    return drawn;
}

std::optional<int> BedPlayer::MatchClock() {
    if (!IsShown("matchHost/clock")) return std::nullopt;
    const QStringList parts = Property("matchHost/clock", "text").toString().split(':');
    bool minutes = false, seconds = false;
    const int shown = parts.size() == 2 ? parts[0].toInt(&minutes) * 60 + parts[1].toInt(&seconds) : 0;
    return minutes && seconds ? std::optional(shown) : std::nullopt;
}

std::optional<int> BedPlayer::MatchSecondsShown() {
    static const std::regex BombCount(R"((\d+) SECONDS BEFORE DETONATION)");
    for (const QQuickItem* item : FindAll("matchHost/~SECONDS BEFORE DETONATION")) {
        if (!item->isVisible()) continue;
        const std::string text = item->property("text").toString().toStdString();
        if (std::smatch count; std::regex_search(text, count, BombCount)) return std::stoi(count[1].str());
    }
    return MatchClock();
}

bool BedPlayer::UntilOnMatchClock(std::chrono::seconds patience, const std::function<bool()>& condition) {
    // A tick moves the time a second or two, however it counts; a greater leap sets it anew.
    constexpr int Tick = 2;
    std::optional<int> last = MatchSecondsShown();
    int run = 0;
    bool held = false;
    (void)WaitUntil(
        [&] {
            if ((held = condition())) return true;
            const std::optional<int> now = MatchSecondsShown();
            if (now && last && std::abs(*now - *last) <= Tick) run += std::abs(*now - *last);
            if (now) last = now;
            return run >= patience.count();
        },
        MatchPatience);
    return held;
}

bool BedPlayer::PointerHeld() const {
    if (!WindowSystem::OnX()) throw Error("the pointer's hold is the X server's to tell");
    return WindowSystem::PointerHeld();
}

bool BedPlayer::PointerShown() const {
    if (WindowSystem::OnX()) return WindowSystem::PointerShown();
    return Window().cursor().shape() != Qt::BlankCursor;
}

QPoint BedPlayer::Pointer() const {
    return Window().mapFromGlobal(WindowSystem::OnX() ? WindowSystem::Pointer() : QCursor::pos());
}

namespace {

// Where the keyboard's keys go: the window that has them, which a click onto it gave it. A key pressed for a window
// that does not have them goes there all the same, as on a desktop, and the test is told.
QWindow* Keyboard(const QQuickWindow& meant) {
    QWindow* focus = QGuiApplication::focusWindow();
    EXPECT_EQ(focus, &meant) << "a key for a window that does not have the keys: a click onto it gives them";
    return focus;
}

}  // namespace

void BedPlayer::PressKey(Qt::Key key) {
    if (QWindow* keys = Keyboard(Window())) QTest::keyPress(keys, key);
}

void BedPlayer::ReleaseKey(Qt::Key key) {
    if (QWindow* keys = QGuiApplication::focusWindow()) QTest::keyRelease(keys, key);
}

void BedPlayer::TapKey(Qt::Key key) {
    if (QWindow* keys = Keyboard(Window())) QTest::keyClick(keys, key);
}

void BedPlayer::MovePointer(double dx, double dy) {
    static MovesTaken* const taken = new MovesTaken(qApp);
    while (std::abs(dx) >= 1 || std::abs(dy) >= 1) {
        const QPoint step(static_cast<int>(std::clamp(dx, -HandStep, HandStep)),
                          static_cast<int>(std::clamp(dy, -HandStep, HandStep)));
        if (WindowSystem::OnX()) {
            // The server moves it on from where it stands then, wherever the match has just put it.
            const int before = taken->Count;
            WindowSystem::MovePointer(step.x(), step.y());
            // The window takes each move before the next, and whatever it makes of it; over no window of the
            // program, none comes.
            (void)WaitUntil([&] { return taken->Count > before; }, MoveTaken);
        } else {
            // With no window system to hold the pointer, it is kept inside the window as a held one is: a busy
            // machine's match puts it back to the middle later than the hand goes on, and a press must still land.
            const QRect area = Window().geometry();
            const QPoint to = QCursor::pos(Window().screen()) + step;
            QCursor::setPos(Window().screen(), std::clamp(to.x(), area.left(), area.right()),
                            std::clamp(to.y(), area.top(), area.bottom()));
            QCoreApplication::processEvents();
        }
        dx -= step.x();
        dy -= step.y();
    }
}

void BedPlayer::PressButton(Qt::MouseButton button) {
    QTest::mousePress(&Window(), button, {}, Pointer());
}

void BedPlayer::ReleaseButton(Qt::MouseButton button) {
    QTest::mouseRelease(&Window(), button, {}, Pointer());
}

void BedPlayer::Fire() {
    // A person's click, held for a tenth of a second of the speaker's time: the match's frames see the button down.
    PressButton(Qt::LeftButton);
    const size_t from = Heard().size();
    TestApp::Await([&] { return Heard().size() >= from + Mixer::SampleRate / 10; }, "a click's length");
    ReleaseButton(Qt::LeftButton);
}

void BedPlayer::ClickOnto(const QString& path, Qt::MouseButton button) {
    QQuickItem& item = WaitFor(path);
    // The platform has one pointer: while another window of the program holds it, no hand can take it over to this
    // one, and a pointer put there by the program would be a move of the hand that the holder counts, a look turned
    // by the width of the windows between. The keys come here first, as a desktop gives them to the window a person
    // turns to, and the holder lets go.
    if (WindowSystem::OnX() && QGuiApplication::focusWindow() != &Window() && WindowSystem::PointerHeld()) {
        Window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window())) << "the window turned to takes the keys";
    }
    // The window may still be turning to the match's landscape, which comes as a new size and then a new place: a press
    // made between the two is let go once the window has moved, outside it. The pointer is put on the item's middle
    // again until it stands there, inside the window, whose frame has stood still while it drew two frames. While the
    // item is still laid out for the window's former shape its middle may lie outside the window: the hand waits for
    // it.
    const auto middle = [&] { return item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint(); };
    const auto inside = [&](QPoint at) { return QRect(QPoint(), Window().size()).contains(at); };
    QSignalSpy drawn(&Window(), &QQuickWindow::frameSwapped);
    QRect frame = Window().geometry();
    const bool placed = WaitUntil([&] {
        if (Window().geometry() != frame) {
            frame = Window().geometry();
            drawn.clear();
        }
        if (inside(middle())) QCursor::setPos(Window().screen(), Window().mapToGlobal(middle()));
        Window().update();
        QCoreApplication::processEvents();
        return drawn.count() >= 2 && Window().geometry() == frame && Pointer() == middle() && inside(Pointer());
    });
    EXPECT_TRUE(placed) << "the pointer on " << path.toStdString() << " inside its window";
    // The click alone: the window that it lands on takes the keys by itself, as on a desktop.
    PressButton(button);
    ReleaseButton(button);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window())) << "the window clicked takes the keys";
}

namespace {

// The phones' touch screen, one for the whole program: a device is never freed once made.
QPointingDevice* TouchScreen() {
    static QPointingDevice* const screen = QTest::createTouchDevice();
    return screen;
}

}  // namespace

void BedPlayer::PutFinger(int finger, QPoint at) {
    QTest::QTouchEventSequence touch = QTest::touchEvent(&Window(), TouchScreen());
    for (const auto& [other, place] : _fingers) touch.move(other, place);
    touch.press(finger, at);
    touch.commit();
    _fingers[finger] = at;
}

void BedPlayer::SlideFinger(int finger, QPoint to) {
    QPoint& place = _fingers.at(finger);
    while (place != to) {
        const QPoint gap = to - place;
        place += QPoint(static_cast<int>(std::clamp<double>(gap.x(), -HandStep, HandStep)),
                        static_cast<int>(std::clamp<double>(gap.y(), -HandStep, HandStep)));
        QTest::QTouchEventSequence touch = QTest::touchEvent(&Window(), TouchScreen());
        for (const auto& [other, at] : _fingers) touch.move(other, at);
        touch.commit();
        // The window takes each move before the next.
        QCoreApplication::processEvents();
    }
}

void BedPlayer::LiftFinger(int finger) {
    const QPoint at = _fingers.at(finger);
    _fingers.erase(finger);
    QTest::QTouchEventSequence touch = QTest::touchEvent(&Window(), TouchScreen());
    for (const auto& [other, place] : _fingers) touch.move(other, place);
    touch.release(finger, at);
    touch.commit();
}

ShooterMaster::ShooterMaster(const std::string& accountsUrl, const std::string& doorKey)
    : Process(
          [&] {
              std::vector<std::string> line{
                  "pelmix-server", "shooter-master", "--port", "0", "--fleet", "1", "--fleet-max", "2"};
              if (!accountsUrl.empty()) line.insert(line.end(), {"--accounts-url", accountsUrl});
              return line;
          }(),
          ChildProcess::Environment{{"PELMIX_SHOOTER_MASTER_KEY", "bed-key"},
                                    {"PELMIX_TICKET_SECRET", TestServer::TicketSecret},
                                    {"PELMIX_SHOOTER_ACCOUNTS_KEY", doorKey}}),
      Port(Process.WaitUntilListening()) {}

namespace {

// The app's server hands its shooter rooms to the master's fleet and their sides' voice to the relay, and checks the
// results that the match servers sign, as `./run` starts it.
TestServer::Options ToTheMaster(const std::string& master, VoiceRelayBed& voice) {
    return {.Configure =
                [master, &voice](ServerSettings& settings) {
                    settings.Rooms.ShooterEndpoints = {master};
                    settings.Rooms.VoiceEndpoints = {"127.0.0.1:" + std::to_string(voice.Relay.Port())};
                },
            .Games =
                [] {
                    Random random(1);
                    return HostedGames(ProgramFolder() / "content", random, TestServer::TicketSecret);
                }};
}

}  // namespace

ShooterBed::ShooterBed(bool fullMatches) : ShooterBed(fullMatches, nullptr) {}

ShooterBed::ShooterBed(bool fullMatches, const ShooterAccountServer& accounts) : ShooterBed(fullMatches, &accounts) {}

ShooterBed::ShooterBed(bool fullMatches, WithJoinersLine) : ShooterBed(fullMatches, nullptr, true) {}

ShooterBed::ShooterBed(bool fullMatches, const ShooterAccountServer* accounts, bool joinersLine)
    : master(accounts ? accounts->Url : std::string(), accounts ? ShooterAccountServer::DoorKey : std::string()),
      joiners(joinersLine ? std::make_unique<BedLine>(master, BedLine::Carries::Joins) : nullptr),
      app(ToTheMaster(joiners ? joiners->MasterAddress() : "127.0.0.1:" + std::to_string(master.Port), voice)) {
    app.Settings.ShooterContent = CopiedContent(app.Folder);
    if (!fullMatches) ShortenMatches(app.Settings.ShooterContent);
    app.Settings.ShooterMaster = "127.0.0.1:" + std::to_string(master.Port);
    if (accounts) app.Settings.ShooterAccounts = accounts->Url;
}

ShooterAccountServer::ShooterAccountServer()
    : Database(PostgresCluster::Shared().UnusedDatabase()),
      Process({"pelmix-server", "shooter-accounts", "--bind", "127.0.0.1", "--port", "0", "--database", Database},
              ChildProcess::Environment{{"PELMIX_TICKET_SECRET", TestServer::TicketSecret},
                                        {"PELMIX_SHOOTER_ACCOUNTS_KEY", DoorKey}}),
      Url("http://127.0.0.1:" + std::to_string(Process.WaitUntilListening())) {}

ShooterAccountServer& ShooterAccountServer::Shared() {
    static ShooterAccountServer server;
    return server;
}

ShooterBed::~ShooterBed() {
    _players.clear();
}

BedPlayer& ShooterBed::Join(const std::string& name, const std::optional<SoundDevices>& devices) {
    return Join(name, devices, nullptr);
}

BedPlayer& ShooterBed::Join(const std::string& name, const BedLine& line) {
    return Join(name, std::nullopt, &line);
}

BedPlayer& ShooterBed::Join(const std::string& name, const std::optional<SoundDevices>& devices, const BedLine* line) {
    ClientAppSettings settings = app.Settings;
    if (line) settings.ShooterMaster = line->MasterAddress();
    settings.Client.DataPath = app.Folder / "devices" / name;
    const WindowPlace place{.Place = static_cast<int>(_players.size()) + 1, .Count = Phones};
    BedPlayer& player = _players.emplace_back(settings, app.Server.Time(), app.Main, place, devices);
    app.SignIn(player.Client, name);
    return player;
}

void ShooterBed::OpenShooter(BedPlayer& player) {
    if (player.IsShown("shooterLobbyPage/play")) return;
    player.Click("shooterLobby");
    player.WaitFor("shooterLobbyPage/play");
    // Without a shooter account the player is a guest, who names himself: his app name stands in the field.
    if (player.IsShown("shooterLobbyPage/playerName/nameEnter")) player.Click("shooterLobbyPage/playerName/nameEnter");
    player.WaitForGone("shooterLobbyPage/playerName");
}

namespace {

// Steps the form's selector back to its first value, and then on until it shows that value.
void Choose(BedPlayer& host, const QString& row, const QString& value) {
    if (value.isEmpty()) return;
    const QString shown = "shooterLobbyPage/shooterRoomForm/" + row + "/value";
    const QString previous = "shooterLobbyPage/shooterRoomForm/" + row + "/previous";
    while (host.Property(shown, "text").toString() != value && host.Property(previous, "enabled").toBool()) {
        host.Click(previous);
    }
    for (int step = 0; step < 20 && host.Property(shown, "text").toString() != value; ++step) {
        host.Click("shooterLobbyPage/shooterRoomForm/" + row + "/next");
    }
    if (host.Property(shown, "text").toString() != value)
        throw Error("the form's " + row.toStdString() + " offers no " + value.toStdString());
}

}  // namespace

QString ShooterBed::MakeRoom(BedPlayer& host) {
    return MakeRoom(host, RoomChoice{});
}

QString ShooterBed::MakeRoom(BedPlayer& host, const RoomChoice& choice) {
    OpenShooter(host);
    host.Click("shooterLobbyPage/newRoom");
    host.WaitFor("shooterLobbyPage/shooterRoomForm/createRoom");
    if (!choice.Map.isEmpty()) host.Click("shooterLobbyPage/shooterRoomForm/maps/=" + choice.Map);
    // The bots switch shows only for a mode that plays bots, as the form opens; set before the mode, it is what a
    // person left on when he moved to a mode that hides it.
    if (choice.Bots && host.Property("shooterLobbyPage/shooterRoomForm/bots", "checked").toBool() != *choice.Bots)
        host.Click("shooterLobbyPage/shooterRoomForm/bots");
    Choose(host, "mode", choice.Mode);
    Choose(host, "goal", choice.Goal);
    Choose(host, "time", choice.Time);
    Choose(host, "ping", choice.Ping);
    if (choice.AutoTeams &&
        host.Property("shooterLobbyPage/shooterRoomForm/autoTeams", "checked").toBool() != *choice.AutoTeams)
        host.Click("shooterLobbyPage/shooterRoomForm/autoTeams");
    host.Click("shooterLobbyPage/shooterRoomForm/createRoom");
    host.WaitFor("shooterLobbyPage/shooterWaitingRoom/start");
    QString name;
    TestApp::Await(
        [&] {
            name = host.IsShown("shooterLobbyPage/shooterWaitingRoom/roomName")
                       ? host.Property("shooterLobbyPage/shooterWaitingRoom/roomName", "text").toString()
                       : QString();
            return !name.isEmpty();
        },
        "the room's name in its waiting room");
    return name;
}

void ShooterBed::Seat(BedPlayer& player, const QString& room, int team) {
    OpenShooter(player);
    const QString row = "shooterLobbyPage/rooms/room:" + room;
    TestApp::Await([&] { return player.IsShown(row); }, "the room in the lobby's list");
    player.Click(row);
    player.WaitFor("shooterLobbyPage/shooterWaitingRoom/ready");
    // Where the room gives no teams, each member picks his own: while both are on one side, the one that is not his,
    // whose button is not the primary one.
    if (player.IsShown("shooterLobbyPage/shooterWaitingRoom/team1")) {
        if (team == 0 && player.IsShown("shooterLobbyPage/shooterWaitingRoom/sidesWaiting")) {
            team =
                player.Property("shooterLobbyPage/shooterWaitingRoom/team1", "kind").toInt() == PrimaryButton ? 2 : 1;
        }
        if (team != 0) {
            const QString side = "shooterLobbyPage/shooterWaitingRoom/team" + QString::number(team);
            player.Click(side);
            TestApp::Await([&] { return player.Property(side, "kind").toInt() == PrimaryButton; }, "the side taken");
        }
    }
    player.Click("shooterLobbyPage/shooterWaitingRoom/ready");
    player.WaitFor("shooterLobbyPage/shooterWaitingRoom/players/ready");
}

void ShooterBed::Start(BedPlayer& host) {
    host.Click("shooterLobbyPage/shooterWaitingRoom/start");
}

namespace {

// Steps the room settings' selector on until it shows that value.
void Step(BedPlayer& host, const QString& row, const QString& value) {
    if (value.isEmpty()) return;
    const QString shown = "shooterRoomConfig/" + row + "/value";
    for (int step = 0; step < 10 && host.TextOf(shown) != value.toStdString(); ++step) {
        host.Click("shooterRoomConfig/" + row + "/next");
    }
    if (host.TextOf(shown) != value.toStdString())
        throw Error("the room's settings offer no " + row.toStdString() + " of " + value.toStdString());
}

}  // namespace

void ShooterBed::MakeAppRoom(BedPlayer& host, const AppRoomChoice& choice) {
    host.Click(QStringLiteral("tile:zorv/rooms"));
    host.Click("createRoom");
    host.Click("gameSettings");
    host.WaitFor("shooterRoomConfig/goal");
    Step(host, "goal", choice.Goal);
    Step(host, "time", choice.Time);
    Step(host, "ping", choice.Ping);
    host.Click("shooterRoomConfig/confirm");
    host.WaitForGone("shooterRoomConfig/goal");
    host.Click("confirm");
    host.WaitFor("seat0");
    SitInAppRoom(host, host, 0);
}

namespace {

// The row of the list of rooms that names its maker so, none while none shows.
QString RoomRowOf(QQuickItem* item, const QString& maker) {
    if (!item || !item->isVisible()) return {};
    if (item->objectName().startsWith("room:")) {
        const QQuickItem* label = item->findChild<QQuickItem*>("creator");
        return label && label->property("text").toString() == maker ? item->objectName() : QString();
    }
    for (QQuickItem* child : item->childItems()) {
        if (const QString row = RoomRowOf(child, maker); !row.isEmpty()) return row;
    }
    return {};
}

}  // namespace

void ShooterBed::SitInAppRoom(BedPlayer& player, BedPlayer& host, int seat) {
    const QString maker = QString::fromStdString(host.Client.MyProfile.Name);
    if (&player != &host) {
        player.Click(QStringLiteral("tile:zorv/rooms"));
        QString row;
        TestApp::Await(
            [&] {
                row = RoomRowOf(player.Window().contentItem(), maker);
                return !row.isEmpty();
            },
            "the room in the list by its maker's name");
        player.Click(row);
    }
    const QString place = "seat" + QString::number(seat);
    player.Click(place);
    player.WaitFor(place + "/=" + QString::fromStdString(player.Client.MyProfile.Name));
}

void ShooterBed::StartAppRoom(BedPlayer& host, const std::vector<BedPlayer*>& players) {
    for (BedPlayer* player : players) {
        if (player != &host) player->Click("setReady");
    }
    host.Click("setReady");
    AwaitLong([&] { return host.IsShown("start") || host.IsShown("externalGameLoadingScreen"); }, "the room's start");
    if (host.IsShown("start")) host.Click("start");
    for (BedPlayer* player : players) AwaitMatch(*player);
}

ShooterBed::Sides ShooterBed::MatchOfTwo(const RoomChoice& choice) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    Seat(dara, MakeRoom(sara, choice));
    Start(sara);
    for (BedPlayer* player : {&sara, &dara}) AwaitMatch(*player);
    return SideOf(sara) == 1 ? Sides{sara, dara} : Sides{dara, sara};
}

void ShooterBed::ChooseLoadout(BedPlayer& player, int classTab, const QString& gun) {
    OpenShooter(player);
    player.Click("shooterLobbyPage/loadouts");
    player.WaitFor("shooterLobbyPage/shooterLoadouts/back");
    player.Click("shooterLobbyPage/shooterLoadouts/classes/class" + QString::number(classTab));
    player.Click("shooterLobbyPage/shooterLoadouts/slot0");
    const QString selector = "shooterLobbyPage/shooterLoadouts/weaponSelector";
    player.WaitFor(selector);
    for (int category = 0; !player.IsShown(selector + "/weapon:" + gun); ++category) {
        const QString chip = selector + "/category" + QString::number(category);
        ASSERT_TRUE(player.IsShown(chip)) << "no category offers the " << gun.toStdString();
        player.Click(chip);
    }
    player.Click(selector + "/weapon:" + gun);
    player.WaitForGone(selector);
    EXPECT_EQ(player.TextOf("shooterLobbyPage/shooterLoadouts/slot0/name"), gun.toStdString());
    if (player.IsShown("shooterLobbyPage/shooterLoadouts/saveLoadout"))
        player.Click("shooterLobbyPage/shooterLoadouts/saveLoadout");
    player.Click("shooterLobbyPage/shooterLoadouts/back");
}

void ShooterBed::AwaitMatch(BedPlayer& player) {
    AwaitLong([&] { return player.IsShown("matchHost/ammoPanel") && !player.IsShown("matchHost/matchCountdown"); },
              "his gun in hand after the match's countdown");
}

void ShooterBed::AwaitEndBoard(BedPlayer& player) {
    AwaitLong([&] { return player.IsShown("shooterSummary/scoreboard"); }, "the board at the match's end");
}

void ShooterBed::AwaitLobby(BedPlayer& player) {
    AwaitLong([&] { return player.IsShown("shooterLobbyPage/play") && !player.IsShown("shooterSummary"); },
              "the lobby after the match");
}

void ShooterBed::AwaitLong(const std::function<bool()>& condition, const std::string& what) {
    if (!WaitUntil(condition, MatchPatience)) throw Error("Waited in vain for " + what);
}

}  // namespace pelmix
