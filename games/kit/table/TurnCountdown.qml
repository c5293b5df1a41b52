// The share of a turn left, as the table's presenter gives it: `secondsLeft` of a turn of `seconds`, running down
// to 0 while `running`. It starts again whenever `turn` changes. The turn's bar and its ring show it, in `shade`:
// `okColor`, then `warnColor` once no more than `warnAt` of the turn is left, and `lowColor` from `lowAt`.
import QtQuick

Item {
    id: clock

    property real seconds: 0
    property real secondsLeft: seconds
    property int turn: 0
    property bool running: true
    // From 1 when the turn starts to 0 when its time is up.
    property real value: 0
    property real warnAt: 0.3
    property real lowAt: 0.15
    property color okColor: Qt.rgba(0.31, 0.82, 0.54, 1)
    property color warnColor: Qt.rgba(0.91, 0.69, 0.29, 1)
    property color lowColor: Qt.rgba(0.9, 0.34, 0.42, 1)
    readonly property color shade: value <= lowAt ? lowColor : value <= warnAt ? warnColor : okColor

    // When the presenter last gave the time: a clock that is shown later in the turn, or shown again, counts from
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
        if (running && left > 0)
            countdown.start()
    }

    onTurnChanged: restart()
    // The three may change together, in any order.
    onSecondsChanged: restart()
    onSecondsLeftChanged: restart()
    onRunningChanged: sync()
    Component.onCompleted: restart()

    NumberAnimation { id: countdown; target: clock; property: "value"; to: 0 }
}
