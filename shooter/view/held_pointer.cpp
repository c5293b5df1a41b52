#include "shooter/view/held_pointer.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>

namespace pelmix::shooter {

namespace {

// The X input extension's event of a pointer's move, as far as the look reads it: where on the screen it landed, in
// fixed point of 16 bits each side.
struct InputMoveEvent {
    uint8_t response_type;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t event_type;
    uint16_t deviceid;
    uint32_t time;
    uint32_t detail;
    uint32_t root;
    uint32_t event;
    uint32_t child;
    uint32_t full_sequence;
    int32_t root_x;
    int32_t root_y;
};
constexpr uint16_t InputMotion = 6;

// Whether the server handled the request of that number before it made the event: the numbers run on and wrap.
bool HandledBefore(uint32_t request, uint32_t eventSequence) {
    return static_cast<int32_t>(eventSequence - request) >= 0;
}

}  // namespace

HeldPointer::HeldPointer(std::function<void(double dx, double dy)> moved) : _moved(std::move(moved)) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t* connection = x11->connection();
    constexpr char extension[] = "XInputExtension";
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof extension - 1, extension), nullptr);
    if (reply && reply->present) _inputOpcode = reply->major_opcode;
    std::free(reply);
    _onX = true;
}

void HeldPointer::PutBack(QQuickWindow& window, QQuickItem& area, bool anew) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t* connection = x11->connection();
    const qreal scale = window.devicePixelRatio();
    const QPointF middle(std::floor(area.width() / 2), std::floor(area.height() / 2));
    const QPointF onScreen = area.mapToGlobal(middle) * scale;
    const QPointF corner = area.mapToScene(QPointF(area.width(), area.height())) - area.mapToScene(QPointF(0, 0));
    _middleAt = onScreen.toPoint();
    _heldSize = QSize(static_cast<int>(corner.x() * scale), static_cast<int>(corner.y() * scale));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_void_cookie_t warp =
        xcb_warp_pointer(connection, XCB_NONE, root, 0, 0, 0, 0, static_cast<int16_t>(_middleAt.x()),
                         static_cast<int16_t>(_middleAt.y()));
    xcb_flush(connection);
    _putBackRequest = warp.sequence;
    _heldAnew = _heldAnew || anew;
}

void HeldPointer::ReadMove(QPoint at, uint32_t sequence, QQuickWindow* window, QQuickItem* area) {
    if (_putBackRequest && HandledBefore(*_putBackRequest, sequence)) {
        // The put-back's own move, or one made after it: from the middle.
        _putBackRequest.reset();
        _heldAnew = false;
        _countedAt = _middleAt;
    } else if (_heldAnew) {
        _countedAt = at;
        return;
    }
    const QPoint moved = at - _countedAt;
    _countedAt = at;
    const qreal scale = window ? window->devicePixelRatio() : 1;
    if (!moved.isNull()) _moved(moved.x() / scale, moved.y() / scale);
    // A quarter of the area from the middle, it goes back there once the last put-back has come.
    if (!_putBackRequest && window && area &&
        (std::abs(at.x() - _middleAt.x()) > _heldSize.width() / 4 ||
         std::abs(at.y() - _middleAt.y()) > _heldSize.height() / 4)) {
        PutBack(*window, *area, false);
    }
}

bool HeldPointer::Read(const void* message, QQuickWindow* window, QQuickItem* area) {
    if (!_onX || !window || !area) return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = event.response_type & ~0x80;
    if (kind == XCB_MOTION_NOTIFY) {
        const auto& motion = *static_cast<const xcb_motion_notify_event_t*>(message);
        ReadMove(QPoint(motion.root_x, motion.root_y), event.full_sequence, window, area);
        return true;
    }
    if (kind == XCB_GE_GENERIC && _inputOpcode) {
        const auto& input = *static_cast<const InputMoveEvent*>(message);
        if (input.extension == _inputOpcode && input.event_type == InputMotion) {
            ReadMove(QPoint(input.root_x >> 16, input.root_y >> 16), input.full_sequence, window, area);
        }
        return true;
    }
    return false;
}

}  // namespace pelmix::shooter
