// A panel that slides down and fades in when `shown`, and back out when not. It takes no presses while it leaves.
import QtQuick
import Pelmix.Ui

Item {
    id: panel

    property bool shown: false
    readonly property real slideY: 18

    function sync() {
        if (shown) {
            visible = true
            fade.play(0, 1, UiAnim.slow)
        } else {
            fade.play(opacity, 0, UiAnim.normal, UiAnim.easeOutCubic, () => visible = false)
        }
    }

    visible: false
    enabled: shown
    transform: Translate { y: -panel.slideY * (1 - panel.opacity) }
    onShownChanged: sync()

    CanvasGroupFade { id: fade; target: panel }
}
