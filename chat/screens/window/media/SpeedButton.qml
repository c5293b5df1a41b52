// Steps through the speeds of the voice message that is playing.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

TapArea {
    id: button

    required property VoiceBar player

    objectName: "speed"
    width: 48
    height: Theme.touch
    onClicked: player.OnVoiceBarSpeed()

    Rectangle { anchors.centerIn: parent; width: 42; height: 20; radius: 10; color: Theme.alpha(Theme.gold, 0.2) }
    Label { anchors.centerIn: parent; text: button.player.speedLabel; size: Theme.caption; bold: true; color: Theme.gold }
}
