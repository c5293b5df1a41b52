// The keyboard as the X server brings it: a key held down stays one hold in the match however fast the server repeats
// it, and a quick tap still counts.
#include <gmock/gmock.h>

#include <xcb/xcb.h>

#include <QQuickItem>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"
#include "apps/testbed/window_system.h"
#include "shooter/view/key_repeat.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;

struct ShooterKeysBed : ShooterBed {
    ShooterKeysBed() : ShooterBed(true) {
        // A keyboard set to repeat soon and fast: each repeat is a chance for the hold to break.
        WindowSystem::SetAutoRepeat(200, 50);
    }
    ~ShooterKeysBed() override { WindowSystem::SetAutoRepeat(660, 25); }
};

void TapAtTheServer(Qt::Key key) {
    WindowSystem::PressKey(key);
    std::this_thread::sleep_for(12ms);
    WindowSystem::ReleaseKey(key);
}

// The attacker taps his guns' keys for 12 ms each, the next as soon as his panel names the gun, and then plants the
// bomb in site A, holding E at the X server for the whole plant while it repeats the key 50 times a second: the taps
// change his gun, and the plant's bar, watched all along, fills once to its end and never starts again, and the plant
// is told on the defender's window.
TEST_F(ShooterKeysBed, AKeyHeldAtTheServerStaysOneHoldThroughItsRepeatsAndAQuickTapCounts) {
    const auto [defender, attacker] =
        MatchOfTwo({.Mode = "Demolition", .Map = "Sangar Depot", .Goal = "7 Rounds", .Bots = false});
    AwaitArmed(defender);
    AwaitArmed(attacker);
    attacker.ClickOnto("matchHost");
    for (const auto& [key, gun] : {std::pair{Qt::Key_2, "Pistol"}, std::pair{Qt::Key_1, "Rifle"}}) {
        TapAtTheServer(key);
        EXPECT_TRUE(attacker.UntilOnMatchClock(3s, [&] { return GunInHand(attacker) == gun; }))
            << "a tap of 12 ms for the " << gun << ", and his panel names " << GunInHand(attacker).toStdString();
    }
    // The bar's fill as his window draws it, in pixels: the most it reached, and where it fell back from and to.
    double most = 0;
    std::optional<std::pair<double, double>> fell;
    QTimer look;
    look.setInterval(2);
    QObject::connect(&look, &QTimer::timeout, [&] {
        const QList<QQuickItem*> bars = attacker.FindAll("matchHost/bombProgress");
        if (bars.isEmpty() || bars.front()->childItems().isEmpty()) return;
        const double fill = bars.front()->childItems().front()->width();
        if (fill < most - 2 && !fell) fell = std::pair{most, fill};
        most = std::max(most, fill);
    });
    const std::optional<MapPoint> planted = PlantTheBomb(attacker, defender, {{-20, 0}}, [&](bool down) {
        if (down) {
            WindowSystem::PressKey(Qt::Key_E);
            most = 0;
            look.start();
        } else {
            look.stop();
            WindowSystem::ReleaseKey(Qt::Key_E);
        }
    });
    EXPECT_TRUE(planted) << "held at the X server, E planted the bomb in A";
    EXPECT_GT(most, 0) << "the plant's bar seen filling";
    EXPECT_FALSE(fell) << "the plant's bar went back from " << (fell ? fell->first : 0) << " to "
                       << (fell ? fell->second : 0) << " pixels while E was held";
}

// The server's own answers on a connection of the test's: off at first, on once asked, and asked again still on.
TEST(DetectableAutoRepeat, TheServerTurnsItOnForTheConnectionThatAsks) {
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(xcb_connect(nullptr, nullptr),
                                                                                    xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(connection.get()), 0);
    EXPECT_EQ(shooter::DetectableAutoRepeat(connection.get()), false);
    EXPECT_TRUE(shooter::SetDetectableAutoRepeat(connection.get()));
    EXPECT_EQ(shooter::DetectableAutoRepeat(connection.get()), true);
    // Another client's connection keeps its own.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> other(xcb_connect(nullptr, nullptr),
                                                                               xcb_disconnect);
    EXPECT_EQ(shooter::DetectableAutoRepeat(other.get()), false);
}

}  // namespace
}  // namespace pelmix
