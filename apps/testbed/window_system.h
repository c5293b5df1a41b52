// The pointer as the X server that the windows stand on shows it to a person, asked over a connection of its own: not
// what the program meant to do with it, but what came of it.
#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

namespace pelmix {

class WindowSystem {
public:
    /// Whether the program runs on an X server, where these answers come from.
    static bool OnX();

    /// Some window holds the pointer: the server lets no other program take it, and sends every move and click to
    /// that window, wherever the pointer stands.
    static bool PointerHeld();
    /// The pointer's picture shows: it has a pixel that is not wholly clear.
    static bool PointerShown();
    /// Where it stands on the screen.
    static QPoint Pointer();
    /// The hand moves the mouse by that many pixels: the pointer goes on from wherever it stands when the server takes
    /// the move, as a mouse's own move does.
    static void MovePointer(int dx, int dy);
    /// A key of the keyboard goes down or comes up, as a keyboard's does at the server: it goes to the window that has
    /// the keyboard's focus, and while it is down the server repeats it as its auto-repeat says. Letters and digits.
    static void PressKey(Qt::Key key);
    static void ReleaseKey(Qt::Key key);
    /// Another program's window, a small one in the screen's far corner, takes the keyboard's focus, as a desktop
    /// gives it to the program that a person turns to.
    static void FocusAnotherProgram();
    /// A person moves and sizes that window, as a desktop lets him: the server takes the frame from another program.
    static void SetFrame(quintptr window, QRect frame);
    /// Where the server shows that window on the screen, and how large.
    static QRect Frame(quintptr window);
    /// The window that has the keyboard's focus: the one whose keys a keyboard's go to.
    static quintptr KeysWindow();
    /// A button of the mouse goes down or comes up where the pointer stands, as a mouse's does at the server: it goes
    /// to the window under the pointer, or to the one that holds the pointer.
    static void PressButton(Qt::MouseButton button);
    static void ReleaseButton(Qt::MouseButton button);
    /// The server repeats a held key `delay` after it went down and then `perSecond` times a second (`xset r rate`).
    static void SetAutoRepeat(int delayMilliseconds, int perSecond);
};

}  // namespace pelmix
