// A player at the table: portrait with its marks, name plate, turn bar and, for a leader, a crown. The turn's time
// comes from the presenter: bind `turn`, `turnSeconds` and `turnSecondsLeft` to the table's, and on the viewer's own
// seat `turnEnding`.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit

Item {
    id: seat

    property alias userId: avatar.userId
    property alias name: avatar.name
    property color teamColor: Theme.line
    property bool onTurn: false
    property bool crowned: false
    property alias turn: bar.turn
    property alias turnSeconds: bar.seconds
    property alias turnSecondsLeft: bar.secondsLeft
    // The viewer's own seat: bind the table's `turnEnding`.
    property bool turnEnding: false
    property real avatarSize: 54
    // How far below the portrait the name plate hangs (it may lie under a fan of cards).
    property real plateDrop: -2
    // How far the name plate stands to the right of the portrait's middle, to keep it on a narrow table.
    property real plateShift: 0
    // The turn's time runs down a ring round the portrait rather than a bar under the plate.
    property bool timeOnRing: false
    // False for a plate that shows `plateText` (styled) in place of the name and hides while that is empty; its
    // size is then `plateSize`.
    property bool namePlate: true
    property string plateText: ""
    property size plateSize: Qt.size(54, 21)
    // The ring of `timeOnRing`, for its shades.
    readonly property alias ring: ring
    // The crown drops onto the portrait from 1.8 times its size with a bounce, in place of the pop-up's fade.
    property bool crownBounces: false

    implicitWidth: 80
    implicitHeight: 82

    // The app's timed notices keep clear of it.
    NoticeClear {}
    Rectangle {
        anchors.centerIn: avatar
        visible: seat.onTurn
        width: avatar.width + 16
        height: width
        radius: width / 2
        color: Theme.alpha(Theme.gold, 0.3)
    }
    SeatAvatar { id: avatar; objectName: "avatarRoot"; anchors.horizontalCenter: parent.horizontalCenter; size: seat.avatarSize; ring: seat.timeOnRing ? "transparent" : seat.onTurn ? Theme.gold : seat.teamColor }
    TurnRing {
        id: ring
        objectName: "turnRing"
        anchors.centerIn: avatar
        visible: seat.timeOnRing
        width: avatar.width + 2 * thickness
        height: width
        thickness: Math.max(3, seat.avatarSize * 0.09)
        filled: seat.onTurn
        turn: bar.turn
        seconds: bar.seconds
        secondsLeft: bar.secondsLeft
        pulsing: seat.turnEnding
    }
    Picture {
        id: crown
        objectName: "crown"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: avatar.top; bottomMargin: -7 }
        visible: seat.crowned
        width: 36
        height: 26
        source: "art/crown.svg"

        PopIn { target: seat.crownBounces ? null : crown }
        NumberAnimation {
            id: crownDrop
            target: crown
            property: "scale"
            from: 1.8
            to: 1
            duration: 350
            easing.type: Easing.OutBounce
        }
        onVisibleChanged: if (visible && seat.crownBounces) crownDrop.restart()
    }
    Rectangle {
        id: plate
        objectName: "pillRoot"
        anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: seat.plateShift; top: avatar.bottom; topMargin: seat.plateDrop }
        visible: seat.namePlate || seat.plateText !== ""
        width: seat.namePlate ? Math.min(seat.width, Math.max(54, label.implicitWidth + 14)) : seat.plateSize.width
        height: seat.namePlate ? 21 : seat.plateSize.height
        radius: height / 2
        color: seat.onTurn && seat.namePlate ? Theme.gold : Theme.ground
        border.color: seat.onTurn ? Theme.gold : seat.teamColor

        Label {
            id: label
            objectName: seat.namePlate ? "name" : "pillText"
            anchors { fill: parent; leftMargin: seat.namePlate ? 6 : 2; rightMargin: anchors.leftMargin }
            text: seat.namePlate ? seat.name : seat.plateText
            markup: !seat.namePlate
            size: seat.namePlate ? 11 : Math.max(9, Math.min(13, Math.round(seat.plateSize.height * 0.62)))
            bold: true
            centered: true
            color: seat.onTurn && seat.namePlate ? Theme.inkOnGold : Theme.text
        }
    }
    TurnBar { id: bar; objectName: "turnBar"; anchors { horizontalCenter: parent.horizontalCenter; top: plate.bottom; topMargin: 3 } width: 60; visible: seat.onTurn && !seat.timeOnRing; pulsing: seat.turnEnding }
}
