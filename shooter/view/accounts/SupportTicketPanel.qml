// The open tickets, and the answer to the chosen one.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Column {
    id: root

    required property ShooterShopScreens presenter

    objectName: "zv_SupportTicketManager"
    spacing: 8
    Item {
        width: parent.width
        height: 40
        Label { anchors { left: parent.left; right: reload.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                visible: root.presenter.tickets.length === 0; text: "No open tickets."; color: Theme.muted }
        Button { id: reload; objectName: "LoadTickets"; anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                 kind: Button.Secondary; compact: true; icon: "refresh"; text: "Refresh"; onClicked: root.presenter.reloadTickets() }
    }
    Repeater {
        model: root.presenter.tickets
        delegate: Plate {
            required property var modelData
            objectName: "ticket" + modelData.id
            width: root.width
            height: 52
            colors: [Theme.raised, Theme.card]
            Column {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                Text { text: modelData.title; color: Theme.text; font { pixelSize: 15; bold: true } }
                Text { text: modelData.user; color: Theme.muted; font.pixelSize: 12 }
            }
            TapArea { anchors.fill: parent; onClicked: root.presenter.selectTicket(modelData.id) }
        }
    }
    Plate {
        objectName: "TicketViewUI"
        width: parent.width
        height: ticketColumn.height + 24
        visible: root.presenter.ticket.title !== undefined
        colors: [Theme.card, Theme.sunken]
        borderColor: Theme.gold
        thickness: 1
        Column {
            id: ticketColumn
            anchors { top: parent.top; topMargin: 12; left: parent.left; right: parent.right; margins: 14 }
            spacing: 8
            Text { objectName: "ticketTitle"; text: root.presenter.ticket.title || ""; color: Theme.text; font { pixelSize: 16; bold: true } }
            Text { objectName: "ticketUser"; text: root.presenter.ticket.user || ""; color: Theme.turquoise; font.pixelSize: 13 }
            Text { objectName: "ticketMessage"; width: parent.width; wrapMode: Text.Wrap; text: root.presenter.ticket.message || ""; color: Theme.text; font.pixelSize: 14 }
            TextField { objectName: "ReplyInput"; id: replyInput; width: parent.width; text: root.presenter.ticket.reply || ""; placeholder: root.presenter.ticket.placeholder || "" }
            Button { objectName: "ReplyTicket"; width: parent.width; text: "Reply"; onClicked: root.presenter.replyTicket(replyInput.text) }
        }
    }
}
