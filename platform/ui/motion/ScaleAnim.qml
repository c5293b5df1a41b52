// A tween of the target's scale.
import QtQuick
import Pelmix.Ui

Tween {
    function pulse(peak = 1.15, seconds = UiAnim.fast) {
        play(1, peak, seconds / 2, UiAnim.easeOutCubic, () => play(peak, 1, seconds / 2))
    }

    property: "scale"
}
