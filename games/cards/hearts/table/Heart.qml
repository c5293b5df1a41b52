// The heart in the middle of the table: whole until a heart or the queen of spades is played, then broken in two.
import QtQuick
import Pelmix.Ui

Item {
    id: heart

    property bool broken: false
    readonly property real gap: broken ? width * 0.07 : 0

    implicitWidth: 46
    implicitHeight: 42

    Repeater {
        model: 2

        Canvas {
            required property int index
            width: heart.width
            height: heart.height
            x: (index === 0 ? -1 : 1) * heart.gap
            rotation: heart.broken ? (index === 0 ? -8 : 8) : 0
            opacity: heart.broken ? 0.75 : 1
            Behavior on x { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutBack } }
            Behavior on rotation { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutBack } }
            onPaint: {
                const c = getContext("2d")
                const w = width, h = height
                c.reset()
                c.save()
                // Each half is clipped along a jagged crack down the middle.
                c.beginPath()
                const side = index === 0 ? 0 : w
                c.moveTo(side, 0)
                c.lineTo(w * 0.5, 0)
                c.lineTo(w * 0.44, h * 0.3)
                c.lineTo(w * 0.57, h * 0.5)
                c.lineTo(w * 0.45, h * 0.72)
                c.lineTo(w * 0.5, h)
                c.lineTo(side, h)
                c.closePath()
                c.clip()
                c.beginPath()
                c.moveTo(w / 2, h * 0.97)
                c.bezierCurveTo(w * 0.1, h * 0.66, -w * 0.02, h * 0.35, w * 0.2, h * 0.1)
                c.bezierCurveTo(w * 0.34, -h * 0.04, w * 0.48, h * 0.08, w / 2, h * 0.24)
                c.bezierCurveTo(w * 0.52, h * 0.08, w * 0.66, -h * 0.04, w * 0.8, h * 0.1)
                c.bezierCurveTo(w * 1.02, h * 0.35, w * 0.9, h * 0.66, w / 2, h * 0.97)
                const fill = c.createLinearGradient(0, 0, 0, h)
                fill.addColorStop(0, "#ff7a93")
                fill.addColorStop(1, "#c8143c")
                c.fillStyle = fill
                c.fill()
                c.restore()
            }
        }
    }
}
