// The time left for a move, as the table's presenter gives it: `secondsLeft` of a turn of `seconds`. It starts again
// whenever `turn` changes, and turns red near its end. The viewer's own bar is bound to the table's `turnEnding` as
// `pulsing`: it then swells and glows, so that the last seconds of his turn are felt. The app's timed notices keep
// clear of it wherever it stands.
import QtQuick
import Pelmix.Ui

ProgressBar {
    id: bar

    property real seconds: 0
    property real secondsLeft: seconds
    property int turn: 0
    property bool pulsing: false

    // When the presenter last gave the time: a bar that is shown later in the turn, or shown again, counts from
    // there, so that it never shows more time than the turn has.
    property double givenAt: Date.now()

    function restart() {
        givenAt = Date.now()
        sync()
    }
    function sync() {
        countdown.stop()
        const left = Math.max(0, secondsLeft - (Date.now() - givenAt) / 1000)
        value = seconds > 0 ? left / seconds : 0
        // Set here rather than bound: a handler may run before the binding has caught up.
        countdown.duration = left * 1000
        if (visible && left > 0)
            countdown.start()
    }

    implicitHeight: 5
    color: Theme.alpha(Theme.ground, 0.7)
    tint: value < 0.3 || pulsing ? Theme.danger : Theme.gold
    onTurnChanged: restart()
    // The three may change together, in any order.
    onSecondsChanged: restart()
    onSecondsLeftChanged: restart()
    onVisibleChanged: sync()
    Component.onCompleted: restart()

    NumberAnimation { id: countdown; target: bar; property: "value"; to: 0 }

    TurnPulse { target: bar; running: bar.pulsing && bar.visible }
    NoticeClear {}
}
