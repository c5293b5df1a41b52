// The time left for a move, as the table's presenter gives it: `secondsLeft` of a turn of `seconds`. It starts again
// whenever `turn` changes, and turns red near its end; a `shaded` bar takes the countdown's three shades instead,
// pulsing or not. The viewer's own bar is bound to the table's `turnEnding` as `pulsing`: it then swells and glows,
// so that the last seconds of his turn are felt. The app's timed notices keep clear of it wherever it stands.
import QtQuick
import Pelmix.Ui

ProgressBar {
    id: bar

    property alias seconds: clock.seconds
    property alias secondsLeft: clock.secondsLeft
    property alias turn: clock.turn
    property bool pulsing: false
    property bool shaded: false
    property alias okColor: clock.okColor
    property alias warnColor: clock.warnColor
    property alias lowColor: clock.lowColor

    implicitHeight: 5
    color: Theme.alpha(Theme.ground, 0.7)
    value: clock.value
    tint: shaded ? clock.shade : value < 0.3 || pulsing ? Theme.danger : Theme.gold

    TurnCountdown { id: clock; running: bar.visible }
    TurnPulse { target: bar; running: bar.pulsing && bar.visible }
    NoticeClear {}
}
