// One seat: the player's picture and name, his place in the passing order, and what the table may show of him: his
// role and diamonds once revealed, the floor, a sticker and the box when it is his.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

Item {
    id: seat

    required property string userId
    required property string name
    required property int index
    required property bool isGodfather
    required property bool isMe
    required property bool killed
    required property string roleName
    required property string rolePicture
    required property int diamonds
    required property bool mic
    required property string sticker
    required property bool hasBox
    property bool tappable: false
    signal tapped

    objectName: "seat:" + userId
    NoticeClear {}
    implicitWidth: 104
    implicitHeight: 108
    opacity: killed ? 0.55 : 1

    Rectangle {
        anchors.centerIn: avatar
        width: avatar.width + 12
        height: width
        radius: width / 2
        visible: seat.mic
        color: Theme.alpha(Theme.turquoise, 0.35)
    }
    SeatAvatar {
        id: avatar
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(4, (seat.height - seat.implicitHeight) / 2)
        size: seat.isGodfather ? 66 : 58
        userId: seat.userId
        name: seat.name
        opensProfile: false
        ring: seat.isGodfather ? Theme.gold : seat.isMe ? Theme.turquoise : Theme.line
    }
    Rectangle {
        objectName: "place"
        anchors { right: avatar.right; top: avatar.top; rightMargin: -8; topMargin: -4 }
        visible: !seat.isGodfather
        width: 22
        height: 22
        radius: 11
        color: Theme.raised
        border.color: Theme.line

        Label { anchors.centerIn: parent; text: seat.index; size: Theme.caption; bold: true; digits: true }
    }
    Picture {
        objectName: "role"
        anchors { left: avatar.left; bottom: avatar.bottom; leftMargin: -10; bottomMargin: -4 }
        visible: seat.rolePicture !== "" && !seat.isGodfather
        width: 28
        height: 28
        source: seat.rolePicture
    }
    Icon {
        objectName: "mic"
        anchors { right: avatar.right; bottom: avatar.bottom; rightMargin: -8 }
        visible: seat.mic
        name: "microphone"
        size: 20
        color: Theme.turquoise
    }
    Picture {
        id: box
        objectName: "box"
        anchors { right: avatar.left; verticalCenter: avatar.verticalCenter; rightMargin: -2 }
        visible: seat.hasBox
        width: 30
        height: 30
        source: "art/box.svg"

        PopIn { target: box }
    }
    Rectangle {
        id: plate
        anchors { horizontalCenter: parent.horizontalCenter; top: avatar.bottom; topMargin: 4 }
        width: Math.min(seat.width, Math.max(60, nameLabel.implicitWidth + 14))
        height: 20
        radius: 10
        color: seat.isMe ? Theme.turquoise : Theme.alpha(Theme.ground, 0.85)

        Label {
            id: nameLabel
            objectName: "name"
            anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
            text: seat.name
            size: 11
            bold: true
            centered: true
            color: seat.isMe ? Theme.ground : Theme.text
        }
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: plate.bottom; topMargin: 2 }
        spacing: 3
        visible: seat.roleName !== "" || seat.diamonds > 0

        Label { objectName: "roleName"; visible: seat.roleName !== ""; text: seat.roleName; size: 11; color: seat.killed ? Theme.danger : Theme.goldLight }
        Picture { visible: seat.diamonds > 0; width: 13; height: 13; source: "art/diamond.svg" }
        Label { objectName: "diamonds"; visible: seat.diamonds > 0; text: seat.diamonds; size: 11; digits: true; color: Theme.turquoise }
    }
    Picture {
        id: stickerPicture
        objectName: "sticker"
        anchors.centerIn: avatar
        width: 52
        height: 52
        visible: seat.sticker !== ""
        source: seat.sticker

        PopIn { target: stickerPicture }
    }
    TapArea { objectName: "tap"; anchors.fill: parent; enabled: seat.tappable; onClicked: seat.tapped() }
}
