/*
 * Plays whole matches through windows: a ModesPlay starts a server, each Open joins one more
 * PlayWindow to it, and StartMatch takes them from the lobby to having bodies in the level.
 * WalkTo, LookAt and ShootUntil then steer in a loop, reading the body or camera from the window's
 * game world and answering with key presses and mouse moves, so the game's own input handling is
 * exercised. Until drives all of this, running Qt's events between its checks. StartMatch has to
 * come before WalkTo, since it builds the `ways` that the walks follow.
 */
#include "shooter/view/play/tests/play_fixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <regex>

#include <QCursor>

#include "shooter/core/game_input.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/scene.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/runtime.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/gun_manager.h"
#include "testing/shooter/operator_ready.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter::testing {

namespace {

constexpr int WindowWidth = 960, WindowHeight = 540;
// The most that one move of the mouse goes, in pixels: a hand's quick flick, well inside the quarter of the view
// after which the match puts the pointer back.
constexpr double MouseStep = 24;

float Degrees(float radians) {
    return radians * 180 / static_cast<float>(M_PI);
}

}  // namespace

// Degrees about the vertical, 0 along +z and 90 along +x, to be compared with a body's
// EulerAngles().y; the height of `way` plays no part.
float HeadingOf(Vec3 way) {
    return Degrees(std::atan2(way.x, way.z));
}

void WriteShortMatchContent(const std::filesystem::path& folder) {
    std::filesystem::copy(PELMIX_SHOOTER_CONTENT, folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path data = folder / "GameData.json";
    std::string text = ReadFile(data).value_or("");
    // Matches only a list of digits, commas and spaces on one line: `"timeLimits": [5, 10]`
    // becomes `"timeLimits": [30]`, and a list laid out otherwise would stay as it was.
    static const std::regex limits(R"("timeLimits": \[[0-9, ]*\])");
    text = std::regex_replace(text, limits, R"("timeLimits": [30])");
    WriteFileAtomically(data, text);
}

PlayWindow::PlayWindow(const std::string& nick, int left, uint16_t port, const std::string& content) : Nick(nick) {
    _engine.addImportPath("qrc:/qml");
    stage.touch()->SetLayoutFolder(QString::fromStdString(_layouts.Path().string()));
    stage.join("127.0.0.1", port, nick, QString::fromStdString(content));
    // The app's match page holds its stage in the same host.
    QQmlComponent component(&_engine);
    // The text is inline; the URL only gives it a base against which relative names are resolved.
    component.setData(R"(
        import QtQuick
        import Pelmix.Shooter
        MatchHost {
            anchors.fill: parent
            shown: true
        })",
                      QUrl("qrc:/qml/Pelmix/Shooter/PlayedMatch.qml"));
    // After a failure here `_host` stays null and the window is never shown, so Find and Scene
    // return null.
    if (!component.isReady()) {
        ADD_FAILURE() << component.errorString().toStdString();
        return;
    }
    // The stage goes in as an initial property, so it is set before the component completes.
    // `_host` owns the item; the parent item given below is only its visual parent.
    _host.reset(
        qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"stage", QVariant::fromValue(&stage)}})));
    window.setGeometry(left, 0, WindowWidth, WindowHeight);
    // The host's `anchors.fill: parent` has nothing to fill until this gives it a parent.
    _host->setParentItem(window.contentItem());
    stage.SetLandscape(true);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The pointer comes onto the window before the match, at its middle.
    QCursor::setPos(window.screen(), window.mapToGlobal(QPoint(WindowWidth / 2, WindowHeight / 2)));
    stage.setRunning(true);
}

// The host refers to the stage, so it is destroyed here, in the destructor's body, while the stage
// member still exists.
PlayWindow::~PlayWindow() {
    stage.setRunning(false);
    _host.reset();
}

namespace {

// The first item below that one, depth first, that matches.
QQuickItem* FindBelow(QQuickItem* under, const std::function<bool(const QQuickItem&)>& matches) {
    for (QQuickItem* child : under->childItems()) {
        // An item is tried before what lies below it, so an outer match wins over an inner one.
        if (matches(*child)) return child;
        if (QQuickItem* found = FindBelow(child, matches)) return found;
    }
    return nullptr;
}

}  // namespace

// Hidden items are found too, so a test can get hold of a label first and then wait for it to
// become visible. Null when there is none.
QQuickItem* PlayWindow::Find(const QString& objectName) const {
    return FindBelow(window.contentItem(), [&](const QQuickItem& item) { return item.objectName() == objectName; });
}

// A missing or hidden score reads as an empty string, so text left in a hidden label can't pass
// for the score shown.
QString PlayWindow::ScoreShown(Team side) const {
    const QQuickItem* score = Find(side == Team::Team1 ? "team1Score" : "team2Score");
    return score && score->isVisible() ? score->property("text").toString() : QString();
}

QQuickItem* PlayWindow::Scene() const {
    // The match's scene is the item that keeps the pointer's last place.
    return FindBelow(window.contentItem(), [](const QQuickItem& item) { return item.property("lastMouse").isValid(); });
}

QPoint PlayWindow::Pointer() const {
    return window.mapFromGlobal(QCursor::pos(window.screen()));
}

// Called before every key, button and mouse move, because the windows of several people take turns
// at being the active one. Before there is a match scene it only activates the window.
void PlayWindow::Focus() {
    if (!window.isActive()) {
        window.requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QQuickItem* scene = Scene();
    if (scene && !scene->hasActiveFocus()) {
        // A click on the match gives it the keys, as a person's first click does.
        const QPoint middle(WindowWidth / 2, WindowHeight / 2);
        QCursor::setPos(window.screen(), window.mapToGlobal(middle));
        QCoreApplication::processEvents();
        QTest::mouseClick(&window, Qt::LeftButton, {}, middle);
    }
}

void PlayWindow::Press(Qt::Key key) {
    Focus();
    QTest::keyPress(&window, key);
}

void PlayWindow::Release(Qt::Key key) {
    Focus();
    QTest::keyRelease(&window, key);
}

void PlayWindow::Tap(Qt::Key key) {
    Focus();
    QTest::keyClick(&window, key);
}

// Moves by whole pixels in steps of at most 24 on each axis: 50 goes as 24, 24 and 2, and a rest
// below one pixel is dropped. With 0, 0 it only gives the window the focus.
void PlayWindow::MoveMouse(double dx, double dy) {
    Focus();
    // The platform moves the pointer as the hand moves the mouse; the match puts it back at the middle by itself.
    while (std::abs(dx) >= 1 || std::abs(dy) >= 1) {
        const QPoint step(static_cast<int>(std::clamp(dx, -MouseStep, MouseStep)),
                          static_cast<int>(std::clamp(dy, -MouseStep, MouseStep)));
        // The pointer's place is read anew for each step, as the match may have put it back at the
        // middle since the last one.
        QCursor::setPos(window.screen(), QCursor::pos(window.screen()) + step);
        dx -= step.x();
        dy -= step.y();
        // Lets the match take in this step, and put the pointer back if it wants to, before the
        // next is added.
        QCoreApplication::processEvents();
    }
}

// The look area is known by its `holding` property and looked for only among the scene's direct
// children; null without a scene.
QQuickItem* PlayWindow::LookArea() const {
    QQuickItem* scene = Scene();
    for (QQuickItem* child : scene ? scene->childItems() : QList<QQuickItem*>()) {
        if (child->property("holding").isValid()) return child;
    }
    return nullptr;
}

// The button acts where the pointer now stands, not at the window's middle, so an item lying over
// that place may take the click; UnderPointer tells which.
void PlayWindow::Button(Qt::MouseButton button, bool pressed) {
    Focus();
    if (pressed) {
        QTest::mousePress(&window, button, {}, Pointer());
    } else {
        QTest::mouseRelease(&window, button, {}, Pointer());
    }
}

std::string PlayWindow::UnderPointer() {
    QQuickItem* scene = Scene();
    if (!scene) return "no match";
    const QPointF at = Pointer();
    // The topmost item there that takes a mouse's buttons.
    std::function<QQuickItem*(QQuickItem*)> top = [&](QQuickItem* item) -> QQuickItem* {
        const auto children = item->childItems();
        // Later siblings of equal z are drawn over earlier ones, so going backwards meets the
        // topmost first. A child that is hidden or doesn't contain the point is passed over with
        // everything below it.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (!(*child)->isVisible() || !(*child)->contains((*child)->mapFromScene(at))) continue;
            if (QQuickItem* found = top(*child)) return found;
        }
        return item->acceptedMouseButtons() != Qt::NoButton ? item : nullptr;
    };
    QQuickItem* under = top(window.contentItem());
    const std::string name = !under                          ? "nothing"
                             : under->objectName().isEmpty() ? under->metaObject()->className()
                                                             : under->objectName().toStdString();
    return fmt::format("{} at {:.0f},{:.0f} (pointer held {}, window active {})", name, at.x(), at.y(),
                       stage.pointerHeld(), window.isActive());
}

// Port 0 asks for any free port, and WaitUntilListening gives the one the server got. Members are
// initialised in the order they are declared, so `server` has to be declared before `port`.
ModesPlay::ModesPlay(const std::string& mode, const std::string& map, const std::string& content)
    : content(content),
      server({"pelmix-server", "shooter", "--bind", "127.0.0.1", "--content", content, "-port", "0", "-map", map,
              "-mode", mode, "-noBots", "-openLobby"}),
      port(server.WaitUntilListening()) {}

ModesPlay::~ModesPlay() {
    // The windows close first, while the server they are joined to is still running.
    people.clear();
}

PlayWindow& ModesPlay::Open(const std::string& nick) {
    // Windows stand side by side 40 pixels apart: the first at 0, the second at 1000. Each is held
    // by pointer, so a reference returned earlier stays valid when more people are opened.
    people.push_back(
        std::make_unique<PlayWindow>(nick, static_cast<int>(people.size()) * (WindowWidth + 40), port, content));
    return *people.back();
}

// A failed ASSERT leaves only this function, so callers check HasFatalFailure before going on.
void ModesPlay::StartMatch(ZORVRoomInfo room) {
    ASSERT_GE(people.size(), 2u);
    PlayWindow& first = *people[0];
    ASSERT_TRUE(Until(
        [&] {
            return std::ranges::all_of(people, [](auto& p) { return p->Session().Transport.IsClientRegistered(); });
        },
        15));
    first.Session().Lobby.SetPendingClientJoin(true);
    first.Session().Lobby.RequestCreateRoom(room);
    ASSERT_TRUE(Until([&] { return first.Session().Lobby.HasJoinedLobbyRoom(); }, 10));
    // People join one at a time, each waiting to be in the room before the next asks, after the
    // first has created it.
    for (size_t i = 1; i < people.size(); ++i) {
        people[i]->Session().Lobby.SetPendingClientJoin(true);
        people[i]->Session().Lobby.RequestJoinRoom();
        ASSERT_TRUE(Until([&] { return people[i]->Session().Lobby.HasJoinedLobbyRoom(); }, 10));
    }
    // Each has chosen his operator in the lobby, as the app's lobby confirms it.
    for (auto& person : people) ConfirmOperatorInRoom(person->Session());
    // FFA and GR are not waited on for a team, so a second's pause takes the place of that
    // condition.
    if (room.gameMode != GameMode::FFA && room.gameMode != GameMode::GR) {
        ASSERT_TRUE(Until(
            [&] {
                return std::ranges::all_of(people, [](auto& p) {
                    const PlayerPtr me = p->Session().Network.LocalPlayer();
                    return me && zv_Extensions::GetPlayerTeam(*me) != Team::None;
                });
            },
            10));
    } else {
        Wait(1);
    }
    first.Session().Lobby.RequestStartMatch();
    ASSERT_TRUE(Until([&] { return std::ranges::all_of(people, [](auto& p) { return p->Body() != nullptr; }); }, 40))
        << ServerTail();
    const Level* level = CurrentLevel(first.GameWorld());
    ASSERT_NE(level, nullptr);
    // Built once from the first window's level and used for the walks of every person.
    ASSERT_TRUE(ways.Build(*level));
}

// True once the condition holds, false when the time runs out. The wait between checks runs Qt's
// events, without which the windows would stand still. Conditions may act as well as look: WalkTo
// and LookAt move the mouse in theirs.
bool ModesPlay::Until(const std::function<bool()>& condition, double seconds) {
    return UntilInRealTime(condition, seconds, [] { QTest::qWait(20); }, {});
}

void ModesPlay::Wait(double seconds) {
    Until([] { return false; }, seconds);
}

// Follows the path corner by corner, turning with the mouse and holding W. `seconds` is allowed
// for each corner, not for the whole way. Without a path it heads straight for `to`.
bool ModesPlay::WalkTo(PlayWindow& player, Vec3 to, float within, double seconds) {
    GameObject* body = player.Body();
    if (!body) return false;
    std::vector<Vec3> way = ways.FindPath(body->Position(), to);
    if (way.empty()) way.push_back(to);
    way.back() = to;
    bool walking = false;
    // Sends the key only when the state changes, so W is pressed once and held however many checks
    // pass.
    const auto walk = [&](bool on) {
        if (on == walking) return;
        walking = on;
        on ? player.Press(Qt::Key_W) : player.Release(Qt::Key_W);
    };
    bool reached = true;
    for (size_t corner = 0; corner < way.size() && reached; ++corner) {
        const bool last = corner + 1 == way.size();
        const Vec3 goal = way[corner];
        reached = Until(
            [&] {
                // The body is looked up at each check, since it may be gone by now; without one
                // the walk waits, and fails if the time runs out.
                GameObject* now = player.Body();
                if (!now) return false;
                Vec3 gap = goal - now->Position();
                gap.y = 0;
                if (gap.Length() < (last ? within : 0.6f)) return true;
                // The remainder picks the shorter way round: facing 350 with the goal at 90, the
                // difference of -260 becomes a turn of 100 to the other side.
                const float turn = std::remainder(HeadingOf(gap) - now->EulerAngles().y, 360.f);
                // Forward only while facing near enough; near the end, only while nearly facing it.
                walk(std::abs(turn) < (gap.Length() < 1.5f ? 20.f : 45.f));
                // At the default 1,200 pixels a circle, a pixel turns 0.3 degrees. A turn of 10
                // degrees moves 12 pixels, or 3.6 degrees, so the heading closes in over several
                // checks without overshooting; a turn of 100 is held to 40 pixels.
                player.MoveMouse(std::clamp(turn * 1.2f, -40.f, 40.f), 0);
                return false;
            },
            seconds);
    }
    // Releases W on failure too, or the person would keep walking into the next step of the test.
    walk(false);
    return reached;
}

bool ModesPlay::LookAt(PlayWindow& player, Vec3 point, float degrees, double seconds) {
    return Until(
        [&] {
            GameObject* body = player.Body();
            const auto* references = body ? body->GetComponent<zv_PlayerReferences>() : nullptr;
            if (!references || !references->playerCamera) return false;
            const GameObject& camera = *references->playerCamera;
            // Measured from the camera and not the body, since the view's own height decides the
            // pitch.
            const Vec3 want = (point - camera.Position()).Normalized(), have = camera.Forward();
            const float yaw = std::remainder(HeadingOf(want) - HeadingOf(have), 360.f);
            // Rounding can carry a unit vector's y just past 1, where asin gives NaN; hence the
            // clamps.
            const float pitch =
                Degrees(std::asin(std::clamp(want.y, -1.f, 1.f))) - Degrees(std::asin(std::clamp(have.y, -1.f, 1.f)));
            if (std::abs(yaw) < degrees && std::abs(pitch) < degrees) return true;
            // Screen y grows downwards, so looking up takes a negative move: the pitch is negated.
            player.MoveMouse(std::clamp(yaw * 1.f, -30.f, 30.f), std::clamp(-pitch * 1.f, -30.f, 30.f));
            return false;
        },
        seconds);
}

bool ModesPlay::ShootUntil(PlayWindow& shooter, PlayWindow& target, const std::function<bool()>& condition,
                           double seconds) {
    const int32_t actor = target.Actor();
    // The target is sought in the shooter's own world, where the shooter sees him, and looked up
    // again for each shot.
    const auto chest = [&]() -> const GameObject* {
        const zv_LiteNetView* view = zv_LiteNetRuntime::Of(shooter.GameWorld()).FindPlayerViewByOwner(actor);
        return view ? view->Object().Find("Torso", true) : nullptr;
    };
    const bool done = Until(
        [&] {
            if (condition()) return true;
            const GameObject* aim = chest();
            // Aim is taken anew before each press. Within 1.5 degrees on each axis, at 6 units'
            // distance, the view passes at most about 0.16 beside the chest on either axis.
            if (!aim || !LookAt(shooter, aim->Position(), 1.5f, 2)) return false;
            shooter.Button(Qt::LeftButton, true);
            QTest::qWait(200);
            shooter.Button(Qt::LeftButton, false);
            QTest::qWait(100);
            return condition();
        },
        seconds);
    // The report is written only on failure, so after a success it still holds whatever an earlier
    // call left. A shot count of -1 means no gun in hand.
    if (!done) {
        // What his shots met, for the failure's message.
        GameObject* body = shooter.Body();
        const auto* guns = body ? body->GetComponentInChildren<zv_GunManager>(true) : nullptr;
        const auto* references = body ? body->GetComponent<zv_PlayerReferences>() : nullptr;
        ShotReport = "shots " + std::to_string(guns && guns->CurrentGun ? guns->CurrentGun->ShotsFired : -1);
        if (guns && guns->CurrentGun) {
            zv_Gun& gun = *guns->CurrentGun;
            const InputGate& gate = shooter.GameWorld().Service<InputGate>();
            ShotReport += fmt::format(" (may fire {}, on {}, rounds {}, reloading {}, started {}, held {}, chat {})",
                                      gun.m_canFire, gun.m_enable, gun.bulletsLeft(), gun.isReloading,
                                      guns->isGameStarted, gate.isCursorLocked, gate.isChating);
        }
        ShotReport += ", the click on " + shooter.UnderPointer();
        if (references && references->playerCamera) {
            RaycastHit hit;
            const GameObject& camera = *references->playerCamera;
            // Looks along the camera's view for up to 60 units; when nothing is met, the report
            // says nothing of it.
            if (shooter.GameWorld().Physics().Raycast(camera.Position(), camera.Forward(), 60, hit,
                                                      {ShotLayers, true, body})) {
                ShotReport += ", aim meets " + hit.Object->Name() + " at " + std::to_string(hit.Distance) + " m";
            }
        }
        // This health comes from the target's own window, unlike the chest aimed at, which is the
        // shooter's view of him.
        if (GameObject* other = target.Body()) {
            if (const auto* health = other->GetComponent<zv_PlayerHealthManager>())
                ShotReport += ", his health " + std::to_string(health->GetHealth());
        }
    }
    return done;
}

std::string ModesPlay::ServerTail() const {
    const std::string output = server.Output();
    // The last 4,000 characters: an output of 5,000 starts at 1,000, a shorter one is given whole.
    // The size is compared first because the subtraction is unsigned and would wrap round to a
    // huge start, on which substr throws.
    return output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
}

}  // namespace pelmix::shooter::testing
