// A tween of the opacity of the target and all that it holds.
import QtQuick
import Pelmix.Ui

Tween {
    // Leaves the target hidden but opaque, ready to be shown again.
    function fadeOutAndHide(seconds = UiAnim.fast, onDone = () => {}) {
        if (!target.visible)
            return onDone()
        play(1, 0, seconds, UiAnim.easeOutCubic, () => {
            target.visible = false
            target.opacity = 1
            onDone()
        })
    }

    property: "opacity"
}
