// Push to talk: `talking` is true, and the button red, for as long as it is held.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

IconButton {
    property bool silenced: false
    readonly property bool talking: pressed
    property color restingFill: Theme.raised

    objectName: "talk"
    icon: silenced ? "microphone-off" : "microphone"
    fill: talking ? Theme.danger : restingFill
    color: talking ? Theme.text : silenced ? Theme.danger : Theme.turquoise
    sound: ""
    preventStealing: true
}
