#include "apps/testbed/window_system.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <memory>

#include "platform/log/log_helper.h"

namespace pelmix {
namespace {

// The bed's own connection, beside the program's: for the server a client like any other.
Display& Server() {
    static const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) throw Error("no X server to ask about the pointer");
    return *display;
}

}  // namespace

bool WindowSystem::OnX() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool WindowSystem::PointerHeld() {
    Display& display = Server();
    // The server grants a grab to one client at a time: one that it refuses as taken is another's.
    const int answer = XGrabPointer(&display, DefaultRootWindow(&display), False, 0, GrabModeAsync, GrabModeAsync, None,
                                    None, CurrentTime);
    if (answer == GrabSuccess) XUngrabPointer(&display, CurrentTime);
    XSync(&display, False);
    return answer == AlreadyGrabbed;
}

bool WindowSystem::PointerShown() {
    Display& display = Server();
    XFixesCursorImage* image = XFixesGetCursorImage(&display);
    if (!image) throw Error("the X server tells no pointer's picture");
    bool shown = false;
    for (int i = 0; i < image->width * image->height && !shown; ++i) shown = (image->pixels[i] >> 24 & 0xff) != 0;
    XFree(image);
    return shown;
}

QPoint WindowSystem::Pointer() {
    Display& display = Server();
    Window root = 0, child = 0;
    int x = 0, y = 0, inChildX = 0, inChildY = 0;
    unsigned int buttons = 0;
    XQueryPointer(&display, DefaultRootWindow(&display), &root, &child, &x, &y, &inChildX, &inChildY, &buttons);
    return {x, y};
}

void WindowSystem::MovePointer(int dx, int dy) {
    Display& display = Server();
    XWarpPointer(&display, None, None, 0, 0, 0, 0, dx, dy);
    XSync(&display, False);
}

}  // namespace pelmix
