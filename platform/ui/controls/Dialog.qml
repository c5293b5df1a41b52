// A centred pop-up with an optional icon and title. Children stack and take `width: parent.width`; `buttons` share a row.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui

Overlay {
    id: dialog

    property string title
    property string icon
    property color tint: Theme.gold
    property alias spacing: body.spacing
    // Give each button `Layout.fillWidth: true`.
    property alias buttons: buttonRow.data
    default property alias content: body.content

    PopIn { target: card }
    Card {
        id: card
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 350)
        height: column.height + 40
        radius: 22
        border.color: Theme.line

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        // A timed notice that comes while the question is open stands clear of it.
        NoticeClear {}
        Column {
            id: column
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 14

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: dialog.icon !== ""
                width: 60
                height: 60
                radius: 30
                color: Theme.alpha(dialog.tint, 0.16)

                Icon { anchors.centerIn: parent; name: dialog.icon; size: 32; color: dialog.tint }
            }
            Label { width: parent.width; visible: text !== ""; text: dialog.title; size: Theme.title; bold: true; centered: true; wrap: true }
            ScrollColumn { id: body; width: parent.width; height: Math.min(implicitHeight, dialog.height - 250); padding: 0 }
            RowLayout { id: buttonRow; width: parent.width; spacing: Theme.gap }
        }
    }
}
