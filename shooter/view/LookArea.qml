// The match's look by the mouse, over the whole scene. While the match looks with the mouse and the window has the
// focus, the pointer is hidden and held: once it has gone a quarter of the view from the middle it is put back there.
// Moves made before the put-back still come at the old place and count from it; the first one near the middle is the
// put-back's own. A pointer still a quarter away a moment after a put-back is put back again, so that one the platform
// never showed cannot let it run out of the window; sooner, a second put-back's own move would come after the first
// one's and count as a move back to the middle. The pause menu, a dialog or the focus going elsewhere give the
// pointer back, and so does whatever pop-up the app shows over the match, such as its room's menu and the question
// that the menu's leave asks: their buttons take the clicks, and the look stays where it was. On an X server the stage
// reads the held pointer's moves and puts it back itself, by the order in which the server handled each move and
// put-back; what follows here counts them elsewhere.
import QtQuick
import Pelmix.Shooter
import Pelmix.Ui

MouseArea {
    id: lookArea

    required property Item scene
    required property ShooterStage stage
    property point lastMouse

    hoverEnabled: true
    acceptedButtons: Qt.AllButtons
    readonly property bool covered: Stage.overlays.length > 0
    // The match would look with the pointer here: its own, once it has it.
    readonly property bool wanted: stage.pointerHeld && Window.active && scene.visible && !covered
    // Taken where it stood over another window (a spawn, the pause menu closed by its key), the pointer is the
    // person's at that window: the match waits for a click onto it, and a click there goes to that window.
    property bool waitsForClick: false
    onWantedChanged: waitsForClick = wanted && !stage.pointerOverWindow(lookArea)
    readonly property bool holding: wanted && !waitsForClick
    // The match would hold the pointer, but this window does not: its focus is elsewhere or something covers it. A
    // move over it then is meant for another window, or for what covers it, and turns nothing.
    readonly property bool heldElsewhere: stage.pointerHeld && !holding
    readonly property point middle: Qt.point(Math.floor(width / 2), Math.floor(height / 2))
    property bool puttingBack: false
    property real putBackAt: 0
    readonly property int putBackLostAfter: 250  // Milliseconds.
    // The next move counts from where it lands: the pointer came from elsewhere, when it enters the window and when
    // the match takes it or gives it back, and the last place seen over the window says nothing of the way it went.
    property bool rebase: true
    function putBack() {
        puttingBack = true;
        putBackAt = Date.now();
        stage.holdPointer(lookArea, true);
    }
    // A move that comes after the view has changed its size, or its place or scale in the window, counts from
    // where it lands: the window hands the pointer's place over again then, measured from the new frame, and a
    // pointer that stood still would read as a move. A held pointer is put back at the middle of the new frame once
    // it has settled: one put back at the middle of a size that the window had only for a moment, as when it is
    // drawn larger for a picture, would stand outside it after, where no move of the hand reaches the match.
    property bool resized: false
    property point framedAt
    property real framedPixels: 0
    readonly property size windowSize: Qt.size(Window.width, Window.height)
    onWidthChanged: reframed()
    onHeightChanged: reframed()
    onWindowSizeChanged: reframed()
    function reframed() {
        resized = true;
        Qt.callLater(recentre);
    }
    function recentre() {
        if (holding)
            putBack();
    }
    cursorShape: holding ? Qt.BlankCursor : Qt.ArrowCursor
    onHoldingChanged: {
        rebase = true;
        if (holding) {
            putBack();
        } else {
            puttingBack = false;
            stage.holdPointer(lookArea, false);
        }
    }
    // A held pointer that a flick takes past the window's edge is still the look's: its move counts on.
    onEntered: if (!holding) rebase = true
    onExited: if (!holding) rebase = true
    onPressed: mouse => {
        // A click on the match gives it the keys, as a desktop's window manager does on a click; where none runs,
        // the window asks for them itself: whenever it does not hold the pointer, since a window whose keys have just
        // gone to another program still reads as active for a moment after.
        const held = holding;
        waitsForClick = false;
        if (!held && Window.window)
            Window.window.requestActivate();
        scene.forceActiveFocus();
        if (!held)
            lastMouse = Qt.point(mouse.x, mouse.y);
        stage.mouseButton(mouse.button, true);
    }
    onReleased: mouse => stage.mouseButton(mouse.button, false)
    onWheel: wheel => stage.mouseWheel(wheel.angleDelta.y / 120)
    function lookTo(x, y) {
        // On an X server the stage reads the held pointer's moves as the window system brings them, and puts it back.
        if (holding && stage.movesFromWindowSystem) {
            lastMouse = Qt.point(x, y);
            return;
        }
        // In the window's own pixels: the frame may draw the match larger or smaller, and the hand's move
        // turns as far at any size of the window.
        const origin = mapToItem(null, 0, 0), unit = mapToItem(null, 1, 0);
        const pixels = Math.hypot(unit.x - origin.x, unit.y - origin.y);
        const refitted = origin.x !== framedAt.x || origin.y !== framedAt.y || pixels !== framedPixels;
        framedAt = origin;
        framedPixels = pixels;
        if (resized || refitted || covered || heldElsewhere || (rebase && !puttingBack)) {
            resized = false;
            rebase = heldElsewhere;
            lastMouse = Qt.point(x, y);
            return;
        }
        let from = lastMouse;
        if (puttingBack && Math.abs(x - middle.x) < width / 8 && Math.abs(y - middle.y) < height / 8) {
            puttingBack = false;
            from = middle;
        } else if (rebase) {
            // Taken again, the pointer is on its way to the middle: a move before the put-back's own counts from
            // where it lands, not from where the pointer was when the window last saw it.
            lastMouse = Qt.point(x, y);
            return;
        }
        rebase = false;
        stage.mouseMoved((x - from.x) * pixels, (y - from.y) * pixels);
        lastMouse = Qt.point(x, y);
        if (holding && (!puttingBack || Date.now() - putBackAt > putBackLostAfter)
                && (Math.abs(x - middle.x) > width / 4 || Math.abs(y - middle.y) > height / 4))
            putBack();
    }
    onPositionChanged: mouse => lookTo(mouse.x, mouse.y)
    // A quick flick of the hand can land beyond the window's edge, where no item hears the move: the window's
    // grab still brings it, and the look counts it and puts the pointer back as any other.
    Connections {
        target: lookArea.stage
        function onHeldPointerMovedOutside(at) {
            if (lookArea.holding)
                lookArea.lookTo(at.x, at.y);
        }
    }
}
