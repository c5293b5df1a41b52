// The time left for a move, as the table's presenter gives it: `secondsLeft` of a turn of `seconds`. It starts again
// whenever `turn` changes, and turns red near its end.
import QtQuick
import Pelmix.Ui

ProgressBar {
    id: bar

    property real seconds: 0
    property real secondsLeft: seconds
    property int turn: 0

    function sync() {
        countdown.stop()
        value = seconds > 0 ? secondsLeft / seconds : 0
        if (visible && secondsLeft > 0)
            countdown.start()
    }

    implicitHeight: 5
    color: Theme.alpha(Theme.ground, 0.7)
    tint: value < 0.3 ? Theme.danger : Theme.gold
    onTurnChanged: sync()
    onVisibleChanged: sync()
    Component.onCompleted: sync()

    NumberAnimation { id: countdown; target: bar; property: "value"; to: 0; duration: bar.secondsLeft * 1000 }
}
