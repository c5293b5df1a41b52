// A seat of the waiting room, free or taken, and also an entry of its list of unseated users.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Lobby

TapArea {
    id: seat

    required property string userId
    required property string name
    required property int level
    required property int medals
    required property string label
    required property bool isSpecial
    required property bool isReady
    required property bool isSilent
    required property bool isSpeaking
    required property bool isModerator
    required property bool isStaff
    required property bool isBestPlayer
    required property string sticker
    // The side that the seated player plays for, 1 or 2; 0 where the game has none.
    required property int side
    property real size: 64
    property bool isMe: false
    property bool offersRobot: false
    // The name alone under the chair, without the level: for the strip of those who stand about.
    property bool compact: false
    readonly property bool taken: userId !== ""
    // How wide the seat must be for its name to read whole.
    readonly property real wholeWidth: Math.max(size, nameLabel.implicitWidth + 20)

    height: size + (compact ? 28 : 42)

    Rectangle {
        id: chair
        anchors.horizontalCenter: parent.horizontalCenter
        width: seat.size
        height: width
        radius: width / 2
        color: seat.pressed ? Theme.line : Theme.raised
        border { color: seat.isSpecial ? Theme.success : Theme.alpha(Theme.gold, 0.55); width: seat.taken ? 0 : 2 }

        Icon { anchors.centerIn: parent; visible: !seat.taken; name: seat.offersRobot ? "robot" : "plus"; size: seat.size * 0.42; color: seat.isSpecial ? Theme.success : Theme.gold }
    }
    Item {
        anchors.fill: chair
        visible: seat.taken

        UserAvatar {
            anchors.fill: parent
            userId: seat.userId
            name: seat.name
            ring: seat.isSpeaking ? Theme.turquoise : seat.isReady ? Theme.success : Theme.ground
        }
        SeatMark { objectName: "moderator"; anchors { left: parent.left; top: parent.top } visible: seat.isModerator; icon: "crown"; color: Theme.gold }
        SeatMark { objectName: "staff"; anchors { right: parent.right; top: parent.top } visible: seat.isStaff || seat.isBestPlayer; icon: seat.isStaff ? "shield" : "trophy"; color: seat.isStaff ? Theme.info : Theme.goldLight }
        SeatMark { objectName: "ready"; anchors { left: parent.left; bottom: parent.bottom } visible: seat.isReady; icon: "check"; color: Theme.success }
        SeatMark { objectName: "speaking"; anchors { right: parent.right; bottom: parent.bottom } visible: seat.isSpeaking; icon: "volume-high"; color: Theme.turquoise }
        SeatMark { objectName: "silent"; anchors { right: parent.right; bottom: parent.bottom } visible: seat.isSilent; icon: "microphone-off"; color: Theme.danger }
    }
    Rectangle {
        anchors { top: chair.bottom; topMargin: 4; horizontalCenter: parent.horizontalCenter }
        width: Math.min(seat.width - 4, Math.max(nameLabel.implicitWidth, seat.taken ? rank.width : 0) + 16)
        height: seat.taken && !seat.compact ? 36 : 22
        radius: 10
        color: Theme.alpha(Theme.ground, 0.78)

        Label {
            id: nameLabel
            objectName: "name"
            x: 5
            width: parent.width - 10
            height: 22
            text: seat.taken ? seat.name : seat.offersRobot && !seat.isSpecial ? "افزودن ربات" : seat.label
            centered: true
            size: Theme.caption
            // A free seat's word shrinks to a narrow seat rather than be cut; a name is elided.
            fontSizeMode: seat.taken ? Text.FixedSize : Text.HorizontalFit
            minimumPixelSize: 8
            bold: true
            color: !seat.taken && seat.isSpecial ? Theme.success : seat.taken && seat.isMe ? Theme.gold : Theme.text
        }
        Row {
            id: rank
            anchors { bottom: parent.bottom; bottomMargin: 2; horizontalCenter: parent.horizontalCenter }
            visible: seat.taken && !seat.compact
            spacing: 3

            Label { height: 14; text: (seat.medals > 1 ? "" : "سطح ") + seat.level; digits: true; size: 10; color: Theme.muted }
            Stars { anchors.verticalCenter: parent.verticalCenter; count: seat.medals }
            // The side that the player plays for, in its colour.
            Rectangle {
                objectName: "side"
                anchors.verticalCenter: parent.verticalCenter
                visible: seat.side > 0
                width: sideLabel.implicitWidth + 8
                height: 14
                radius: 7
                color: seat.side === 1 ? Theme.info : Theme.danger

                Label { id: sideLabel; objectName: "sideText"; anchors.centerIn: parent; text: "تیم " + seat.side; digits: true; size: 9; bold: true; color: Theme.text }
            }
        }
    }
    Picture {
        objectName: "sticker"
        anchors.centerIn: chair
        width: seat.size * 1.2
        height: width
        visible: seat.sticker !== ""
        source: seat.sticker
        onSourceChanged: entrance.restart()

        NumberAnimation on scale { id: entrance; running: false; from: 0; to: 1; duration: 350; easing.type: Easing.OutBack }
    }
}
