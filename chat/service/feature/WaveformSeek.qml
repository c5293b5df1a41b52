// Lies over a voice message's waveform: a tap or a sideways drag seeks, and an upright drag is left to the list.
import QtQuick

MouseArea {
    id: area

    // Without a list around it, every drag seeks.
    property bool insideList: true
    property point pressedAt
    property bool dragging: false
    // From 0 at the left edge to 1 at the right.
    signal seek(real progress)

    function seekAt(x: real) {
        if (width > 0)
            seek(Math.max(0, Math.min(1, x / width)))
    }

    onPressed: mouse => {
        pressedAt = Qt.point(mouse.x, mouse.y)
        dragging = false
    }
    onReleased: preventStealing = false
    onCanceled: preventStealing = false
    onPositionChanged: mouse => {
        const dx = Math.abs(mouse.x - pressedAt.x)
        const dy = Math.abs(mouse.y - pressedAt.y)
        if (!dragging && Math.max(dx, dy) >= drag.threshold / 2) {
            dragging = true
            preventStealing = !insideList || dx > dy
        }
        if (preventStealing)
            seekAt(mouse.x)
    }
    onClicked: mouse => {
        if (!dragging)
            seekAt(mouse.x)
    }
}
