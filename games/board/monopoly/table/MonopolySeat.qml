// A player: his portrait in his colour with the turn's time under it, name, cash, net worth in brackets, the turns
// left in jail, a mark once he is out, and the last change of his cash rising from it.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit

Plate {
    id: seat

    required property string playerId
    required property string playerName
    required property string playerColor
    required property string balance
    required property string net
    required property int jail
    required property bool onTurn
    required property bool bankrupt
    required property string out
    required property string change
    required property int changes
    property bool timerShown: true
    property int turn: 0
    property real turnSeconds: 0
    property real turnSecondsLeft: 0
    property bool turnEnding: false

    objectName: "seat:" + playerId
    NoticeClear {}
    height: 92
    radius: 12
    opacity: bankrupt ? 0.45 : 1
    colors: [onTurn ? Theme.alpha(Theme.gold, 0.3) : Theme.raised]
    borderColor: onTurn ? Theme.gold : Theme.line
    thickness: 1

    SeatAvatar { id: avatar; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 4 } userId: seat.playerId; name: seat.playerName; size: 32; ring: seat.playerColor }
    Rectangle {
        objectName: "jail"
        visible: seat.jail > 0
        anchors { left: avatar.right; leftMargin: -6; top: parent.top; topMargin: 2 }
        width: 20
        height: 20
        radius: 10
        color: "#5a5a5a"
        border.color: "#ffffff"
        Label { anchors.centerIn: parent; text: seat.jail; size: 11; bold: true; digits: true }
    }
    Label { objectName: "out"; visible: seat.out !== ""; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 } text: seat.out; size: 12; bold: true; color: Theme.danger }
    TurnBar { objectName: "turnBar"; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 1 } width: parent.width - 16; visible: seat.onTurn && seat.timerShown; turn: seat.turn; seconds: seat.turnSeconds; secondsLeft: seat.turnSecondsLeft; pulsing: seat.turnEnding }
    Label { objectName: "name"; anchors { horizontalCenter: parent.horizontalCenter; top: avatar.bottom; topMargin: 2 } width: parent.width - 6; text: seat.playerName; size: 11; centered: true; elide: Text.ElideRight }
    Label { objectName: "balance"; anchors { horizontalCenter: parent.horizontalCenter; bottom: netLabel.top } text: seat.balance; size: 13; bold: true; digits: true; color: seat.playerColor }
    Label { id: netLabel; objectName: "net"; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 6 } text: seat.net; size: 10; digits: true; color: Theme.muted }
    Label {
        id: pop
        objectName: "change"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 30
        opacity: 0
        text: seat.change
        size: 14
        bold: true
        digits: true
        color: seat.change.startsWith("+") ? "#00ff00" : "#ff0000"

        SequentialAnimation {
            id: rise
            ParallelAnimation {
                NumberAnimation { target: pop; property: "y"; from: 34; to: 8; duration: 900 }
                NumberAnimation { target: pop; property: "opacity"; from: 1; to: 0; duration: 900; easing.type: Easing.InQuad }
            }
        }
    }
    onChangesChanged: if (visible) rise.restart()
}
