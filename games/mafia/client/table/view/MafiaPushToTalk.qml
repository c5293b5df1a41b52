// Opens the microphone while it is held, and pulses red for that long.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby
import Pelmix.Mafia

TalkButton {
    id: button

    size: 46

    SequentialAnimation on scale {
        running: button.talking
        loops: Animation.Infinite
        alwaysRunToEnd: true
        NumberAnimation { to: 1.1; duration: 500; easing.type: Easing.InOutSine }
        NumberAnimation { to: 1; duration: 500; easing.type: Easing.InOutSine }
    }
}
