// The players side by side, the best first, each with one light a question in an arc over the picture: green for a
// right answer, red for a wrong one. It scrolls when they do not fit.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

ListView {
    id: strip

    property int lights: 0

    height: 96
    orientation: ListView.Horizontal
    layoutDirection: Qt.RightToLeft
    interactive: contentWidth > width
    clip: true
    leftMargin: 8
    rightMargin: 8
    move: Transition { NumberAnimation { property: "x"; duration: Theme.smooth } }
    displaced: Transition { NumberAnimation { property: "x"; duration: Theme.smooth } }

    delegate: Item {
        id: icon
        required property string playerId
        required property string playerName
        required property bool isMe
        required property var lights
        objectName: "player:" + playerId
        NoticeClear {}
        width: 74
        height: strip.height

        Repeater {
            model: icon.lights.length
            Rectangle {
                required property int index
                // Spread over at most 280 degrees, centred on straight up, from the reading edge.
                readonly property real step: Math.min(22, 280 / Math.max(1, icon.lights.length - 1))
                readonly property real a: ((icon.lights.length - 1) / 2 - index) * step * Math.PI / 180
                readonly property string light: icon.lights[index]
                width: icon.lights.length > 20 ? 4 : icon.lights.length > 12 ? 5 : 7
                height: width
                radius: width / 2
                x: icon.width / 2 + 31 * Math.sin(a) - width / 2
                y: 38 - 31 * Math.cos(a) - height / 2
                color: light === "green" ? Theme.success : light === "red" ? Theme.danger : Theme.alpha("#cccccc", 0.5)
            }
        }
        SeatAvatar {
            id: avatar
            x: (icon.width - width) / 2
            y: 16
            size: 44
            userId: icon.playerId
            name: icon.playerName
            ring: icon.isMe ? Theme.gold : Theme.line
        }
        Label {
            anchors { top: avatar.bottom; topMargin: 6; horizontalCenter: parent.horizontalCenter }
            width: icon.width - 4
            text: icon.playerName
            size: Theme.caption
            bold: icon.isMe
            centered: true
            color: icon.isMe ? Theme.goldLight : Theme.text
        }
    }
}
