// A text followed by a row of dots that grows and shrinks.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Label {
    id: dots

    property string prefix
    property int minDots: 1
    property int maxDots: 3
    property int step: 0
    readonly property int span: maxDots - minDots

    text: prefix + ".".repeat(Math.max(0, span > 0 ? maxDots - Math.abs(span - step % (2 * span)) : minDots))
    size: Theme.small
    color: Theme.muted
    onVisibleChanged: step = 0

    Timer { interval: 350; repeat: true; running: dots.visible; onTriggered: ++dots.step }
}
