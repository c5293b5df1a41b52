// The time left for a move. It starts again whenever `turn` changes, and turns red near its end.
import QtQuick
import Pelmix.Ui

ProgressBar {
    id: bar

    property real seconds: 10
    property int turn: 0

    function sync() {
        if (visible)
            countdown.restart()
        else
            countdown.stop()
    }

    implicitHeight: 5
    color: Theme.alpha(Theme.ground, 0.7)
    tint: value < 0.3 ? Theme.danger : Theme.gold
    onTurnChanged: sync()
    onVisibleChanged: sync()
    Component.onCompleted: sync()

    NumberAnimation { id: countdown; target: bar; property: "value"; from: 1; to: 0; duration: bar.seconds * 1000 }
}
