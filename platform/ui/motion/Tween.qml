// Moves one `property` of its `target` on demand. A new run replaces the one under way and drops its `onDone`.
import QtQuick
import Pelmix.Ui

PropertyAnimation {
    id: tween

    property var whenDone
    // A tween on a hidden item waits, and goes on when the item is shown again.
    readonly property bool waiting: running && target !== null && target.visible === false

    // `ease` and `onDone` are optional; `onDone` never runs inside this call.
    function play(start, end, seconds, ease, onDone) {
        stop()
        whenDone = onDone
        target[tween.property] = start
        from = start
        to = end
        duration = Math.max(1, seconds * 1000)
        easing.type = ease ?? UiAnim.easeOutCubic
        tween.start()
    }

    easing.overshoot: UiAnim.overshoot
    onWaitingChanged: if (running) paused = waiting
    onFinished: {
        const done = whenDone
        whenDone = undefined
        if (done)
            done()
    }
}
