// The trade: what the viewer gives and what he gets, three squares and some coins a side. The offerer picks squares
// on the board and sets the coins; the partner reads the offer and accepts or refuses it.
import QtQuick
import Pelmix.Ui
import Pelmix.Monopoly

PanelPlate {
    id: panel

    required property MonopolyTrade presenter

    objectName: "trade"
    spacing: 6

    Label { objectName: "title"; width: parent.width; text: panel.presenter.tradeTitle; size: Theme.body; bold: true; centered: true; elide: Text.ElideRight }
    Label { objectName: "instruction"; visible: panel.presenter.offering; width: parent.width; text: "ملک‌های خود و او را روی صفحه انتخاب کنید."; size: Theme.caption; wrap: true; centered: true; color: Theme.muted }

    Repeater {
        model: [
            { side: "give", label: "می‌دهید", slots: panel.presenter.giveSlots, coins: panel.presenter.giveCoins, most: panel.presenter.giveMaximum, money: panel.presenter.giveText },
            { side: "receive", label: "می‌گیرید", slots: panel.presenter.receiveSlots, coins: panel.presenter.receiveCoins, most: panel.presenter.receiveMaximum, money: panel.presenter.receiveText }
        ]

        Column {
            id: sideColumn
            required property var modelData
            objectName: modelData.side
            width: parent.width
            spacing: 3

            Row {
                width: parent.width
                spacing: 6
                Label { text: sideColumn.modelData.label; size: Theme.small; bold: true; color: Theme.gold }
                Label { objectName: "money"; text: sideColumn.modelData.money; size: Theme.small; bold: true; digits: true }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Repeater {
                    model: sideColumn.modelData.slots
                    Rectangle {
                        required property int slot
                        required property int slotSquare
                        required property string slotName
                        required property string slotPrice
                        required property string slotColor
                        objectName: sideColumn.modelData.side + ":" + slot
                        width: (panel.width - 36) / 3
                        height: 40
                        radius: 6
                        color: slotSquare >= 0 ? "#fbf6ea" : Theme.alpha("#ffffff", 0.06)
                        border.color: slotSquare >= 0 ? slotColor : Theme.line
                        border.width: slotSquare >= 0 ? 3 : 1
                        Label { visible: parent.slotSquare >= 0; anchors { top: parent.top; topMargin: 3; horizontalCenter: parent.horizontalCenter } width: parent.width - 6; text: parent.slotName; size: 10; centered: true; elide: Text.ElideRight; color: "#2b2418" }
                        Label { visible: parent.slotSquare >= 0; anchors { bottom: parent.bottom; bottomMargin: 3; horizontalCenter: parent.horizontalCenter } text: parent.slotPrice; size: 10; digits: true; color: "#6a604d" }
                    }
                }
            }
            Slider {
                objectName: "slider"
                visible: panel.presenter.offering
                width: parent.width
                height: 34
                from: 0
                to: Math.max(1, sideColumn.modelData.most)
                enabled: sideColumn.modelData.most > 0
                value: sideColumn.modelData.coins
                onMoved: value => sideColumn.modelData.side === "give" ? panel.presenter.SetGiveAwayValue(value) : panel.presenter.SetReceivingValue(value)
            }
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Button { objectName: "tradeConfirm"; compact: true; text: panel.presenter.confirmText; onClicked: panel.presenter.TradeSendOffer() }
        Button { objectName: "tradeSkip"; compact: true; kind: Button.Ghost; text: "رد"; onClicked: panel.presenter.TradeSkip() }
    }
}
