// The keyboard as the X server brings it: a key held down stays one hold in the match however fast the server repeats
// it, and a quick tap still counts.
#include <gmock/gmock.h>

#include <xcb/xcb.h>

#include <QQuickItem>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

using Connection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)>;

Connection Connect() {
    return {xcb_connect(nullptr, nullptr), xcb_disconnect};
}

// What a connection's window with the keyboard's focus is sent of a key held at the server for half a second while it
// repeats the key 50 times a second: the presses and the releases.
std::pair<int, int> WhatAHeldKeyBrings(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 64, 64, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    const auto next = [&] {
        return std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>(xcb_wait_for_event(connection), std::free);
    };
    for (auto event = next(); event && (event->response_type & 0x7f) != XCB_MAP_NOTIFY; event = next()) {
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    WindowSystem::PressKey(Qt::Key_E);
    std::this_thread::sleep_for(500ms);
    WindowSystem::ReleaseKey(Qt::Key_E);
    // Every event that the server made of the key has been sent once it answers a later request.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::pair<int, int> brought;
    while (auto* event = xcb_poll_for_queued_event(connection)) {
        const uint8_t type = event->response_type & 0x7f;
        brought.first += type == XCB_KEY_PRESS;
        brought.second += type == XCB_KEY_RELEASE;
        std::free(event);
    }
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
    return brought;
}

// What the server sends the connection that asks: before it asks, each repeat of a held key comes as a release and a
// press; once it has asked, presses alone and the one release of the key's end, while another client's connection
// still has a release for each repeat.
TEST(DetectableAutoRepeat, AHeldKeyComesAsPressesAloneToTheConnectionThatAsked) {
    WindowSystem::SetAutoRepeat(100, 50);
    const Connection connection = Connect();
    ASSERT_EQ(xcb_connection_has_error(connection.get()), 0);
    const auto [pressesBefore, releasesBefore] = WhatAHeldKeyBrings(connection.get());
    EXPECT_GT(pressesBefore, 5) << "the server repeated the held key";
    EXPECT_GT(releasesBefore, 5) << "a release for each repeat before the connection asked";
    EXPECT_TRUE(shooter::SetDetectableAutoRepeat(connection.get()));
    const auto [presses, releases] = WhatAHeldKeyBrings(connection.get());
    EXPECT_GT(presses, 5);
    EXPECT_EQ(releases, 1) << "the key's end alone once it asked";
    const Connection other = Connect();
    EXPECT_GT(WhatAHeldKeyBrings(other.get()).second, 5) << "another client's connection keeps its own";
    WindowSystem::SetAutoRepeat(660, 25);
}

}  // namespace
}  // namespace pelmix
