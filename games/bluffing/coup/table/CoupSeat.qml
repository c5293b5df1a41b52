// Another player at the table: portrait, name, coins, his two cards (lost ones face up), faction, speech bubble and
// the bomb. While a request waits for its target, a player who may be chosen can be pressed.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

Item {
    id: seat

    required property string playerId
    required property string playerName
    required property int coins
    required property bool alive
    required property int faction
    required property var lost
    required property string revealed
    required property string bubble
    required property bool onTurn
    required property bool bomb
    required property bool targetable
    required property int changing
    property bool inspector: false
    signal chosen

    objectName: "seat:" + playerId
    NoticeClear {}
    implicitWidth: 88
    implicitHeight: 104

    Plate {
        id: plate
        anchors.fill: parent
        radius: 12
        colors: [seat.onTurn ? Theme.alpha(Theme.gold, 0.22) : Theme.alpha(Theme.raised, 0.9)]
        borderColor: seat.targetable ? Theme.danger : seat.onTurn ? Theme.gold : Theme.line
        thickness: seat.targetable || seat.onTurn ? 2 : 1
        opacity: seat.alive ? 1 : 0.55

        SequentialAnimation on opacity {
            running: seat.targetable
            loops: Animation.Infinite
            onRunningChanged: if (!running) plate.opacity = seat.alive ? 1 : 0.55
            NumberAnimation { to: 0.6; duration: 450 }
            NumberAnimation { to: 1; duration: 450 }
        }
    }
    SeatAvatar {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 5 }
        userId: seat.playerId
        name: seat.playerName
        size: 40
        ring: seat.onTurn ? Theme.gold : seat.faction === 0 ? "#e8594f" : seat.faction === 1 ? "#4f8fe8" : Theme.line
        opensProfile: !seat.targetable
    }
    Label {
        id: name
        objectName: "name"
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 47; leftMargin: 4; rightMargin: 4 }
        text: seat.playerName
        size: 11
        bold: true
        centered: true
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 6 }
        spacing: 3
        LayoutMirroring.enabled: false

        Repeater {
            model: 2
            CoupCard {
                required property int index
                width: 21
                code: index < seat.lost.length ? seat.lost[index] : index === 1 && seat.revealed !== "" ? seat.revealed : ""
                lost: index < seat.lost.length
                inspector: seat.inspector
                changing: index === 1 ? seat.changing : 0
            }
        }
        Item { width: 3; height: 1 }
        Picture { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "art/coin.svg" }
        Label { objectName: "coins"; anchors.verticalCenter: parent.verticalCenter; text: seat.coins; digits: true; size: 13; bold: true; color: Theme.goldLight }
    }
    Picture {
        objectName: "faction"
        anchors { left: parent.left; top: parent.top; margins: 5 }
        visible: seat.faction >= 0
        width: 14
        height: 20
        source: seat.faction === 1 ? "art/faction-b.svg" : "art/faction-a.svg"
    }
    Picture {
        id: bombMark
        objectName: "bomb"
        anchors { right: parent.right; top: parent.top; margins: 3 }
        visible: seat.bomb
        width: 24
        height: 24
        source: "art/bomb.svg"

        SequentialAnimation on scale {
            running: bombMark.visible
            loops: Animation.Infinite
            NumberAnimation { to: 1.2; duration: 400 }
            NumberAnimation { to: 1; duration: 400 }
        }
    }
    Rectangle {
        objectName: "out"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 }
        visible: !seat.alive
        width: out.implicitWidth + 12
        height: 20
        radius: 10
        color: Theme.danger

        Label { id: out; anchors.centerIn: parent; text: "حذف شد"; size: 11; bold: true; color: "white" }
    }
    Rectangle {
        id: speech
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.top; bottomMargin: -14 }
        visible: seat.bubble !== ""
        width: Math.min(seat.width + 20, said.implicitWidth + 16)
        height: 24
        radius: 12
        color: seat.bubble === "قبول" ? Theme.success : seat.bubble === "چالش!" ? Theme.danger : Theme.gold
        z: 2

        Label { id: said; objectName: "bubble"; anchors.centerIn: parent; width: parent.width - 10; text: seat.bubble; size: 11; bold: true; centered: true; color: Theme.inkOnGold }
        PopIn { target: speech }
    }
    TapArea { objectName: "choose"; anchors.fill: parent; visible: seat.targetable; onClicked: seat.chosen() }
}
