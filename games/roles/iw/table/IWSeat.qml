// One of the ten seats: the player's picture, number and name, the countdown ring, and the marks that the table shows
// on him. A touch is the table's to judge; it passes only while the seat may be touched.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

Item {
    id: seat

    required property int number
    required property string userId
    required property string name
    required property bool me
    required property bool imDead
    required property bool touchable
    required property bool ring
    required property int emoji
    required property bool challenge
    required property bool nextMan
    required property bool microphone
    required property bool weapon
    required property bool pelak0900
    required property bool blood
    required property bool dead
    required property bool aim
    required property bool handShake
    required property bool gashtapo
    required property bool talkIcon
    required property bool target
    required property bool doctor
    required property bool raienhart
    property var faces: []
    property int turn: 0
    property real seconds: 0
    property real secondsLeft: 0
    signal touched

    objectName: "seat" + number
    NoticeClear {}
    opacity: dead ? 0.6 : 1

    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: 14
        color: seat.touchable ? Theme.alpha(Theme.gold, 0.22) : Theme.alpha(Theme.ground, 0.35)
        border.color: seat.touchable ? Theme.gold : seat.me ? Theme.turquoise : "transparent"
        border.width: 1.5
    }
    SeatAvatar {
        id: avatar
        objectName: "avatar"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        size: Math.max(24, Math.min(52, seat.height - 40))
        userId: seat.userId
        name: seat.name
        opensProfile: false
        ring: seat.me ? Theme.turquoise : Theme.line
    }
    IWRing {
        objectName: "ring"
        anchors.centerIn: avatar
        width: avatar.width + 10
        visible: seat.ring && !seat.dead
        turn: seat.turn
        seconds: seat.seconds
        secondsLeft: seat.secondsLeft
    }
    Rectangle {
        objectName: "number"
        anchors { right: avatar.right; top: avatar.top; rightMargin: -10; topMargin: -4 }
        width: 20
        height: 20
        radius: 10
        color: seat.me ? Theme.turquoise : Theme.raised
        border.color: Theme.line

        Label { anchors.centerIn: parent; text: seat.number; size: Theme.caption; bold: true; digits: true; color: seat.me ? Theme.ground : Theme.text }
    }
    Icon { objectName: "microphone"; anchors { left: avatar.left; bottom: avatar.bottom; leftMargin: -10 } visible: seat.microphone; name: "microphone"; size: 18; color: Theme.turquoise }
    Picture { objectName: "deadMark"; anchors.centerIn: avatar; width: avatar.width * 0.7; height: width; visible: seat.dead; source: "art/skull.svg"; opacity: 0.85 }
    Icon { objectName: "aim"; anchors.centerIn: avatar; visible: seat.aim; name: "crosshairs-gps"; size: avatar.width; color: Theme.danger }
    Icon { objectName: "blood"; anchors { right: avatar.right; bottom: avatar.bottom; rightMargin: -8 } visible: seat.blood; name: "water"; size: 20; color: "#d02a2a" }
    Label {
        id: face
        objectName: "emoji"
        anchors.centerIn: avatar
        visible: seat.emoji > 0
        text: seat.emoji > 0 ? seat.faces[seat.emoji - 1] : ""
        size: 30
        onTextChanged: pop.restart()

        // A colour emoji drawn a fraction of a pixel high has no glyph image: the pop starts from a size it can draw.
        NumberAnimation on scale { id: pop; running: false; from: 0.25; to: 1; duration: 300; easing.type: Easing.OutBack }
    }
    Label {
        objectName: "name"
        anchors { horizontalCenter: parent.horizontalCenter; top: avatar.bottom; topMargin: 3 }
        width: parent.width - 8
        text: seat.name
        size: 11
        bold: true
        centered: true
        color: seat.me ? Theme.turquoise : Theme.text
    }
    Row {
        objectName: "marks"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 3 }
        spacing: 2

        Icon { objectName: "challenge"; visible: seat.challenge; name: "sword"; size: 16; color: Theme.gold }
        Icon { objectName: "nextMan"; visible: seat.nextMan; name: "arrow-left-bold"; size: 16; color: Theme.turquoise }
        Picture { objectName: "weapon"; visible: seat.weapon; width: 20; height: 20; source: "art/pistol.svg" }
        Icon { objectName: "pelak0900"; visible: seat.pelak0900; name: "phone-in-talk"; size: 16; color: Theme.gold }
        Icon { objectName: "talkIcon"; visible: seat.talkIcon; name: "message"; size: 16; color: Theme.turquoise }
        Picture { objectName: "handShake"; visible: seat.handShake; width: 16; height: 16; source: "art/handshake.svg" }
        Icon { objectName: "gashtapo"; visible: seat.gashtapo; name: "incognito"; size: 16; color: Theme.danger }
        Icon { objectName: "target"; visible: seat.target; name: "target"; size: 16; color: Theme.danger }
        Icon { objectName: "doctor"; visible: seat.doctor; name: "hospital"; size: 16; color: Theme.success }
        Icon { objectName: "raienhart"; visible: seat.raienhart; name: "eye"; size: 16; color: Theme.danger }
    }
    TapArea { objectName: "touch"; anchors.fill: parent; enabled: seat.touchable; onClicked: seat.touched() }
}
