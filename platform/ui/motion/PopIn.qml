// Pops a pop-up's card in each time it becomes visible.
import QtQuick
import Pelmix.Ui

ParallelAnimation {
    id: popIn

    required property Item target
    readonly property real startScale: 0.92
    readonly property bool shown: target !== null && target.visible

    onShownChanged: if (shown) restart()
    Component.onCompleted: if (shown) restart()

    NumberAnimation { target: popIn.target; property: "opacity"; from: 0; to: 1; duration: UiAnim.normal * 1000 * 2 / 3 }
    NumberAnimation {
        target: popIn.target
        property: "scale"
        from: popIn.startScale
        to: 1
        duration: UiAnim.normal * 1000
        easing { type: UiAnim.easeOutBack; overshoot: UiAnim.overshoot }
    }
}
