// A suit's sign by its word: "del", "khesht", "pik" or "geshniz". It needs a light ground.
import QtQuick
import Pelmix.Ui

Picture {
    property string suit
    property real size: 28

    width: size
    height: size
    source: suit ? Qt.resolvedUrl("art/" + suit + ".svg") : ""
}
