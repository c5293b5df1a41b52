// A tween of the target's colour, from whatever it is now.
import QtQuick
import Pelmix.Ui

Tween {
    function fadeTo(wanted: color, seconds: real) {
        // A copy: the colour read from an item would follow the fade.
        play(Qt.lighter(target.color, 1), wanted, seconds)
    }

    property: "color"
}
