// The card choices that reach one player alone: the card to give up, the cards to keep, the card to show the
// inspector, and the inspector's look at it.
import QtQuick
import Pelmix.Ui
import Pelmix.Coup

Plate {
    id: panel

    required property CoupTable presenter
    readonly property string kind: presenter.choice
    readonly property var cards: kind === "exchange" ? presenter.exchangeSlots : kind === "inspect" ? [presenter.inspectedCard] : presenter.myCards
    readonly property real cardWidth: Math.min(74, (width - 40) / Math.max(2, cards.length) - 10)

    objectName: "choice"
    visible: kind !== ""
    width: Math.min(parent.width - 20, 380)
    height: column.height + 28
    radius: 18
    colors: [Theme.card]
    borderColor: Theme.gold
    thickness: 1.5

    PopIn { target: panel }
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
    Column {
        id: column
        anchors { top: parent.top; topMargin: 14; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 28
        spacing: 12

        Label {
            objectName: "reason"
            width: parent.width
            visible: text !== ""
            text: panel.kind === "destroy" ? panel.presenter.destroyedReason : ""
            size: Theme.body
            bold: true
            centered: true
            color: Theme.danger
        }
        Label {
            objectName: "question"
            width: parent.width
            wrap: true
            centered: true
            text: panel.kind === "destroy" ? "کدام کارت را از دست می‌دهید؟"
                : panel.kind === "exchange" ? "کدام کارت‌ها را نگه می‌دارید؟ (" + Ui.digits(String(panel.presenter.toKeep)) + " کارت)"
                : panel.kind === "show" ? "کدام کارت را به بازرس نشان می‌دهید؟"
                : "بازیکن این کارت را به شما نشان داد"
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            LayoutMirroring.enabled: false

            Repeater {
                model: panel.cards
                CoupCard {
                    required property int index
                    required property string modelData
                    objectName: (panel.kind === "exchange" ? "slot:" : "card:") + index
                    width: panel.cardWidth
                    code: modelData
                    inspector: panel.presenter.bazras
                    chosen: panel.kind === "exchange" && panel.presenter.chosen[index] === true

                    TapArea {
                        anchors.fill: parent
                        enabled: panel.kind !== "inspect"
                        onClicked: panel.kind === "destroy" ? panel.presenter.Destroy(parent.index)
                            : panel.kind === "exchange" ? panel.presenter.ToggleSlot(parent.index)
                            : panel.presenter.ShowToInspector(parent.index)
                    }
                }
            }
        }
        Label {
            width: parent.width
            visible: panel.kind === "exchange"
            text: "از چپ، اول کارت‌های خودتان و بعد کارت‌های دسته"
            size: Theme.caption
            color: Theme.muted
            centered: true
            wrap: true
        }
        Button { objectName: "seen"; anchors.horizontalCenter: parent.horizontalCenter; visible: panel.kind === "inspect"; text: "دیدم"; onClicked: panel.presenter.ReplyToInspector("Ok") }
    }
}
