// A message's time and, for the user's own, how far it has come.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Rectangle {
    id: meta

    required property MessageBubble bubble
    property bool overPicture: false
    readonly property int mark: bubble.mark

    width: content.width + (overPicture ? 12 : 0)
    height: 18
    radius: height / 2
    color: overPicture ? Theme.scrim : "transparent"

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 3

        Label { objectName: "time"; height: 18; text: meta.bubble.time; size: 11; color: Theme.alpha(Theme.text, 0.65) }
        Icon {
            id: tick

            objectName: ["", "failed", "sent", "delivered", "seen"][meta.mark]
            anchors.verticalCenter: parent.verticalCenter
            visible: meta.mark !== MessageBubble.None
            name: ["", "close", "check", "check-all", "check-all"][meta.mark]
            size: 15
            color: meta.mark === MessageBubble.Failed ? Theme.danger : meta.mark === MessageBubble.Seen ? Theme.turquoise : Theme.alpha(Theme.text, 0.8)

            Behavior on color { ColorAnimation { duration: 180 } }
        }
    }
    SequentialAnimation {
        id: pulse

        NumberAnimation { target: tick; property: "scale"; to: 1.18; duration: 90 }
        NumberAnimation { target: tick; property: "scale"; to: 1; duration: 90 }
    }
    Connections { target: meta.bubble; function onStateChanged() { if (meta.bubble.mark > MessageBubble.Sent) pulse.restart() } }
}
