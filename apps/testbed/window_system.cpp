/*
 * Acts on the X server and questions it over one connection that opens at first use. Requests that
 * change something are followed by XSync, which returns once the server has handled them, so a
 * question asked next sees their effect. Its False argument leaves queued events in place. Keys
 * and buttons go through XTest, which makes the server treat them as real input.
 */
#include "apps/testbed/window_system.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <memory>

#include "platform/log/log_helper.h"

namespace pelmix {
namespace {

// The bed's own connection, beside the program's: for the server a client like any other.
Display& Server() {
    // A null name takes the display from the DISPLAY variable. The static keeps one connection for
    // the whole run and closes it at exit.
    static const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) throw Error("no X server to ask about the pointer");
    return *display;
}

void SendKey(Qt::Key key, bool down) {
    KeySym symbol = NoSymbol;
    // Qt numbers letters by their capitals, X keysyms here by the small ones: Key_C is two past
    // Key_A and becomes XK_a + 2, XK_c. The symbol only finds the physical key, so no Shift is
    // implied. Keys outside both ranges keep NoSymbol and end in the error below.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) symbol = XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) symbol = XK_0 + (key - Qt::Key_0);
    Display& display = Server();
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(&display, symbol);
    if (code == 0) throw Error("a key that the X server's keyboard has not");
    XTestFakeKeyEvent(&display, code, down, CurrentTime);
    XSync(&display, False);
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
    // A grab that succeeded was only a probe. Kept, it would take the pointer from the program
    // under test.
    if (answer == GrabSuccess) XUngrabPointer(&display, CurrentTime);
    XSync(&display, False);
    // Other refusals, such as a frozen pointer, do not count as held.
    return answer == AlreadyGrabbed;
}

bool WindowSystem::PointerShown() {
    Display& display = Server();
    XFixesCursorImage* image = XFixesGetCursorImage(&display);
    if (!image) throw Error("the X server tells no pointer's picture");
    bool shown = false;
    // Each pixel is ARGB in the low 32 bits of a long, so the shift and mask leave its alpha:
    // 0x80ffffff gives 0x80, which shows. The loop stops at the first such pixel.
    for (int i = 0; i < image->width * image->height && !shown; ++i) shown = (image->pixels[i] >> 24 & 0xff) != 0;
    XFree(image);
    return shown;
}

QPoint WindowSystem::Pointer() {
    Display& display = Server();
    Window root = 0, child = 0;
    int x = 0, y = 0, inChildX = 0, inChildY = 0;
    unsigned int buttons = 0;
    // The root coordinates are the ones returned; those within the child window are asked for only
    // because the call demands them.
    XQueryPointer(&display, DefaultRootWindow(&display), &root, &child, &x, &y, &inChildX, &inChildY, &buttons);
    return {x, y};
}

void WindowSystem::MovePointer(int dx, int dy) {
    Display& display = Server();
    // With no destination window, the last two numbers are offsets from the present position, so
    // -5, 0 goes five pixels left. With no source window, the move happens wherever the pointer
    // is.
    XWarpPointer(&display, None, None, 0, 0, 0, 0, dx, dy);
    XSync(&display, False);
}

void WindowSystem::PressKey(Qt::Key key) {
    SendKey(key, true);
}

void WindowSystem::ReleaseKey(Qt::Key key) {
    SendKey(key, false);
}

void WindowSystem::FocusAnotherProgram() {
    Display& display = Server();
    // The bed's connection is a program of its own to the server; its window is made once and stays.
    static const Window other = [&display] {
        // On a screen of 1920 by 1080 the window's corner is at 1900, 1060, and its 20 by 20
        // pixels end at the screen's edge.
        const int screen = DefaultScreen(&display);
        const Window made =
            XCreateSimpleWindow(&display, RootWindow(&display, screen), DisplayWidth(&display, screen) - 20,
                                DisplayHeight(&display, screen) - 20, 20, 20, 0, 0, WhitePixel(&display, screen));
        // X gives the focus only to a viewable window, so it is mapped before the focus is set.
        XMapWindow(&display, made);
        XSync(&display, False);
        return made;
    }();
    XSetInputFocus(&display, other, RevertToParent, CurrentTime);
    XSync(&display, False);
}

void WindowSystem::SetFrame(quintptr window, QRect frame) {
    Display& display = Server();
    XMoveResizeWindow(&display, static_cast<Window>(window), frame.x(), frame.y(), static_cast<unsigned>(frame.width()),
                      static_cast<unsigned>(frame.height()));
    XSync(&display, False);
}

QRect WindowSystem::Frame(quintptr window) {
    Display& display = Server();
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(&display, static_cast<Window>(window), &root, &x, &y, &width, &height, &border, &depth)) {
        throw Error("the X server knows no such window");
    }
    // Geometry is relative to the parent, which may be a window manager's frame. Translating the
    // window's own origin to the root replaces it: at 4, 24 inside a frame at 100, 100 it becomes
    // 104, 124.
    XTranslateCoordinates(&display, static_cast<Window>(window), root, 0, 0, &x, &y, &child);
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

quintptr WindowSystem::KeysWindow() {
    Display& display = Server();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(&display, &focus, &revert);
    // When no particular window has the focus, this is X's None (0) or PointerRoot (1).
    return focus;
}

namespace {

void SendButton(Qt::MouseButton button, bool down) {
    // X counts buttons from the left: 1 left, 2 middle, 3 right. Any button other than right and
    // middle is sent as 1.
    const unsigned number = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
    Display& display = Server();
    XTestFakeButtonEvent(&display, number, down, CurrentTime);
    XSync(&display, False);
}

}  // namespace

void WindowSystem::PressButton(Qt::MouseButton button) {
    SendButton(button, true);
}

void WindowSystem::ReleaseButton(Qt::MouseButton button) {
    SendButton(button, false);
}

void WindowSystem::SetAutoRepeat(int delayMilliseconds, int perSecond) {
    Display& display = Server();
    XAutoRepeatOn(&display);
    // The server wants the gap between repeats in milliseconds: 25 a second gives 40, and 30 gives
    // 33 by whole division. The rate must be from 1 to 1000, since zero cannot divide and more
    // would leave no gap.
    if (!XkbSetAutoRepeatRate(&display, XkbUseCoreKbd, static_cast<unsigned>(delayMilliseconds),
                              static_cast<unsigned>(1000 / perSecond))) {
        throw Error("the X server takes no rate of auto-repeat");
    }
    XSync(&display, False);
}

}  // namespace pelmix
