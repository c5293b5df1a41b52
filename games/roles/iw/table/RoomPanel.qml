// The private room as its two members see it: who is in it, the side the guest shows, the weapon exchange and, for a
// guest who chooses what to show, his side buttons.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.IW

Plate {
    id: panel

    required property IWTable presenter
    readonly property var inks: ({ "green": "#1d7a46", "red": "#b3261e", "black": "#111111", "blue": "#1f5fbf" })

    objectName: "roomPanel"
    visible: presenter.roomPanel
    height: column.height + 24
    radius: 18
    colors: [Theme.card, Theme.sunken]
    borderColor: Theme.gold
    thickness: 1.5

    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8

        Label { width: parent.width; text: "اتاق ۰۹۰۰"; bold: true; centered: true; color: Theme.goldLight }
        TurnBar {
            objectName: "roomTime"
            width: parent.width
            turn: panel.presenter.turn
            seconds: panel.presenter.turnSeconds
            pulsing: panel.presenter.turnEnding
            secondsLeft: panel.presenter.turnSecondsLeft
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 18
            LayoutMirroring.enabled: true

            Repeater {
                model: [
                    { "part": "host", "user": panel.presenter.hostUser, "who": panel.presenter.hostName, "number": panel.presenter.hostNumber, "role": "میزبان" },
                    { "part": "guest", "user": panel.presenter.guestUser, "who": panel.presenter.guestName, "number": panel.presenter.guestNumber, "role": "مهمان" }
                ]

                Column {
                    required property var modelData
                    objectName: modelData.part
                    spacing: 2
                    width: 110

                    SeatAvatar { anchors.horizontalCenter: parent.horizontalCenter; size: 46; userId: parent.modelData.user; name: parent.modelData.who; opensProfile: false }
                    Label { objectName: "name"; width: parent.width; text: parent.modelData.number + " - " + parent.modelData.who; size: Theme.small; bold: true; centered: true; digits: true }
                    Label { width: parent.width; text: parent.modelData.role; size: Theme.caption; color: Theme.muted; centered: true }
                }
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, side.implicitWidth + 28)
            height: 30
            radius: 15
            color: "#eef1f7"

            Label { id: side; objectName: "side"; anchors.centerIn: parent; text: panel.presenter.roomSide; bold: true; color: panel.inks[panel.presenter.roomSideColour] || "#111111" }
        }
        Label {
            width: parent.width
            visible: panel.presenter.keslerPanel || panel.presenter.khalabanPanel
            text: "چه گروهی را به میزبان نشان می‌دهید؟"
            size: Theme.small
            centered: true
            wrap: true
        }
        RowLayout {
            objectName: "keslerPanel"
            width: parent.width
            visible: panel.presenter.keslerPanel
            Button { objectName: "kesler:1"; Layout.fillWidth: true; compact: true; kind: Button.Secondary; text: "گروه نجات"; onClicked: panel.presenter.SendSide(1) }
            Button { objectName: "kesler:2"; Layout.fillWidth: true; compact: true; kind: Button.Secondary; text: "گشتاپو"; onClicked: panel.presenter.SendSide(2) }
        }
        RowLayout {
            objectName: "khalabanPanel"
            width: parent.width
            visible: panel.presenter.khalabanPanel
            Button { objectName: "khalaban:1"; Layout.fillWidth: true; compact: true; kind: Button.Secondary; text: "گروه نجات"; onClicked: panel.presenter.SendSide(1) }
            Button { objectName: "khalaban:2"; Layout.fillWidth: true; compact: true; kind: Button.Secondary; text: "گشتاپو"; onClicked: panel.presenter.SendSide(2) }
            Button { objectName: "khalaban:3"; Layout.fillWidth: true; compact: true; kind: Button.Secondary; text: "مشتری"; onClicked: panel.presenter.SendSide(3) }
        }
        Column {
            objectName: "question"
            width: parent.width
            visible: panel.presenter.exchangeQuestion
            spacing: 6

            Label { width: parent.width; text: "بازیکن دیگر از شما اسلحه می‌خواهد."; size: Theme.small; centered: true; wrap: true }
            RowLayout {
                width: parent.width
                Button { objectName: "give"; Layout.fillWidth: true; compact: true; text: "اسلحه را بده"; onClicked: panel.presenter.ExchengeWeapon(2) }
                Button { objectName: "refuse"; Layout.fillWidth: true; compact: true; kind: Button.Secondary; text: "نمی‌دهم"; onClicked: panel.presenter.ExchengeWeapon(3) }
            }
        }
        ColumnLayout {
            width: parent.width
            Button { objectName: "exchange"; Layout.fillWidth: true; visible: panel.presenter.exchangeButton; compact: true; icon: "swap-horizontal"; text: "درخواست اسلحه"; onClicked: panel.presenter.ExchengeWeapon(1) }
            Button { objectName: "close"; Layout.fillWidth: true; visible: panel.presenter.roomClose; compact: true; kind: Button.Danger; icon: "close"; text: "پایان اتاق"; onClicked: panel.presenter.EndRoom() }
        }
    }
}
