// Opens the microphone while it is held, and for that long rises, turns red and pulses.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby
import Pelmix.Mafia

TalkButton {
    id: button

    // As far as the timeline above it allows.
    readonly property real moveUpAmount: 5

    size: 46
    transform: Translate {
        y: button.talking ? -button.moveUpAmount : 0
        Behavior on y { NumberAnimation { duration: 200 } }
    }
    Behavior on fill { ColorAnimation { duration: 200 } }
    onTalkingChanged: talking ? settle.stop() : settle.restart()

    SequentialAnimation on scale {
        running: button.talking
        loops: Animation.Infinite
        NumberAnimation { to: 1.1; duration: 500; easing.type: Easing.InOutSine }
        NumberAnimation { to: 1; duration: 500; easing.type: Easing.InOutSine }
    }
    NumberAnimation { id: settle; target: button; property: "scale"; to: 1; duration: 200 }
}
