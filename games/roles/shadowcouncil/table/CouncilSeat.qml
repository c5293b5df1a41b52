// One seat: the player's picture, name and number, his role badge when the viewer may see it, the round's badge, his
// ballot, his speaking turn or place in the queue, and an emoji. A seat that the president may choose glows.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

Item {
    id: seat

    required property string userId
    required property int place
    required property string name
    required property int number
    required property bool alive
    required property bool disconnected
    required property int badge
    required property int roundBadge
    required property int ballot
    required property int button
    required property bool speaking
    required property bool mic
    required property int queuePlace
    required property bool muted
    required property real speakFill
    required property string emoji
    required property bool isMe
    property bool selectable: false
    signal tapped

    readonly property var badgeColours: ["#4f8ff0", "#d2413a", "#8e1b2c", "#c23b22", "#e08a2c"]
    readonly property var badgeIcons: ["scale-balance", "sword", "crown", "star", "human-handsup"]
    readonly property var buttonIcons: ["", "tie", "target", "magnify", "account-star"]

    objectName: "seat:" + userId
    NoticeClear {}
    opacity: alive ? 1 : 0.5

    Rectangle {
        anchors.centerIn: avatar
        width: avatar.width + 12
        height: width
        radius: width / 2
        visible: seat.button !== 0 || seat.selectable
        color: "transparent"
        border.color: Theme.gold
        border.width: 3

        SequentialAnimation on opacity {
            running: seat.button !== 0
            loops: Animation.Infinite
            NumberAnimation { to: 0.35; duration: 500 }
            NumberAnimation { to: 1; duration: 500 }
        }
    }
    // The speaking turn empties round the picture.
    Rectangle {
        objectName: "mic"
        anchors.centerIn: avatar
        width: avatar.width + 8
        height: width
        radius: width / 2
        visible: seat.mic
        color: Theme.alpha(Theme.turquoise, 0.25 + 0.45 * seat.speakFill)
    }
    SeatAvatar {
        id: avatar
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(6, (seat.height - 112) / 2)
        size: Math.min(60, seat.width - 18)
        userId: seat.userId
        name: seat.name
        opensProfile: false
        ring: seat.isMe ? Theme.turquoise : Theme.line
    }
    Icon {
        objectName: "dead"
        anchors.centerIn: avatar
        visible: !seat.alive
        name: seat.disconnected ? "wifi-off" : "close-octagon"
        size: 30
        color: Theme.danger
    }
    Rectangle {
        objectName: "badge"
        anchors { left: avatar.left; top: avatar.top; leftMargin: -6; topMargin: -4 }
        visible: seat.badge >= 0
        width: 24
        height: 24
        radius: 12
        color: seat.badge >= 0 ? seat.badgeColours[seat.badge] : "transparent"
        border.color: "white"

        Icon { anchors.centerIn: parent; name: seat.badge >= 0 ? seat.badgeIcons[seat.badge] : ""; size: 15; color: "white" }
    }
    Rectangle {
        objectName: "number"
        anchors { right: avatar.right; top: avatar.top; rightMargin: -6; topMargin: -4 }
        width: 20
        height: 20
        radius: 10
        color: Theme.raised
        border.color: Theme.line

        Label { anchors.centerIn: parent; text: seat.number; size: Theme.caption; bold: true; digits: true }
    }
    Rectangle {
        objectName: "queue"
        anchors { right: avatar.right; bottom: avatar.bottom; rightMargin: -6 }
        visible: seat.queuePlace > 0 || seat.mic || seat.muted
        width: 22
        height: 22
        radius: 11
        color: seat.muted ? Theme.danger : Theme.turquoise

        Label { objectName: "place"; anchors.centerIn: parent; visible: seat.queuePlace > 0 && !seat.muted; text: seat.queuePlace; size: Theme.caption; bold: true; digits: true; color: Theme.ground }
        Icon { anchors.centerIn: parent; visible: seat.queuePlace === 0 || seat.muted; name: seat.muted ? "microphone-off" : "microphone"; size: 14; color: Theme.ground }
    }
    Rectangle {
        objectName: "ballot"
        anchors { left: avatar.left; bottom: avatar.bottom; leftMargin: -6 }
        visible: seat.ballot >= 0
        width: 30
        height: 20
        radius: 5
        color: seat.ballot === 1 ? Theme.success : Theme.danger

        Label { objectName: "vote"; anchors.centerIn: parent; text: seat.ballot === 1 ? "بله" : "نه"; size: Theme.caption; bold: true; color: "white" }
    }
    Label {
        objectName: "name"
        anchors { top: avatar.bottom; topMargin: 3; horizontalCenter: parent.horizontalCenter }
        width: seat.width - 4
        text: seat.name
        size: Theme.caption
        centered: true
        elide: Text.ElideRight
    }
    Rectangle {
        objectName: "round"
        anchors { top: avatar.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter }
        visible: seat.roundBadge >= 0
        width: roundLabel.implicitWidth + 12
        height: 18
        radius: 9
        color: seat.roundBadge === 0 ? Theme.goldDeep : Theme.info

        Label { id: roundLabel; anchors.centerIn: parent; text: seat.roundBadge === 0 ? "رئیس‌جمهور" : "صدراعظم"; size: 11; bold: true; color: Theme.ground }
    }
    Text {
        objectName: "emoji"
        anchors.centerIn: avatar
        visible: seat.emoji !== ""
        text: seat.emoji
        font.pixelSize: 34
    }
    Rectangle {
        anchors { horizontalCenter: avatar.horizontalCenter; verticalCenter: avatar.top }
        visible: seat.button !== 0
        width: 26
        height: 26
        radius: 13
        color: Theme.gold

        Icon { anchors.centerIn: parent; name: seat.buttonIcons[seat.button]; size: 16; color: Theme.inkOnGold }
    }
    TapArea {
        objectName: "tap"
        anchors.fill: parent
        enabled: seat.button !== 0 || seat.selectable
        onClicked: seat.tapped()
    }
}
