// Takes the user to the room or game in which a friend is.
import QtQuick
import Pelmix.Ui
import Pelmix.ChatKit
import Pelmix.Chat.Lists

TapArea {
    id: button

    property int follow: PlayerStatusStyle.CanFollow
    readonly property var look: PlayerStatusStyle.follow(follow)

    objectName: "follow"
    implicitWidth: content.width + 20
    implicitHeight: Theme.touch
    enabled: look.interactable

    PressFeedback { area: button }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 28
        radius: 14
        color: Theme.alpha(button.look.color, 0.12)
        border.color: Theme.alpha(button.look.color, 0.6)
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4

        IconImage { anchors.verticalCenter: parent.verticalCenter; visible: button.look.showIcon; kind: IconKind.Follow; size: 15; color: button.look.color }
        Label { text: button.look.text; size: Theme.caption; bold: true; color: button.look.color }
    }
}
