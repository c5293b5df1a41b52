// A question, a pad of keys or a list over the table.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Mafia

Overlay {
    id: dialog

    required property string key
    required property string text
    required property string icon
    required property string layout
    required property var player
    required property var choices
    readonly property bool pad: layout === "pad"
    readonly property bool buttons: layout === "buttons"
    signal chosen(string choice)

    objectName: key
    onDismissed: chosen("")

    PopIn { target: card }
    Card {
        id: card
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 360)
        height: body.y + body.height
        radius: 22
        border.color: Theme.line

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        Column {
            id: heading
            readonly property bool aboutPlayer: dialog.player.userId !== ""
            x: 44
            y: 16
            width: parent.width - 2 * x
            spacing: 4

            MarkIcon { anchors.horizontalCenter: parent.horizontalCenter; visible: name !== ""; name: dialog.icon; size: 54; color: Theme.gold }
            UserAvatar { anchors.horizontalCenter: parent.horizontalCenter; visible: heading.aboutPlayer; size: 56; userId: dialog.player.userId; name: dialog.player.name }
            Label { width: parent.width; visible: heading.aboutPlayer; text: dialog.player.name; bold: true; centered: true; color: Theme.gold }
            Label { objectName: "text"; width: parent.width; visible: text !== ""; text: dialog.text.trim(); digits: true; bold: true; centered: true; wrap: true }
        }
        IconButton { objectName: "close"; anchors { right: parent.right; top: parent.top; margins: 4 } icon: "close"; size: 30; fill: Theme.raised; color: Theme.muted; onClicked: dialog.dismissed() }
        ScrollColumn {
            id: body
            y: heading.y + heading.height
            width: parent.width
            height: Math.min(implicitHeight, dialog.height - y - 130)

            Grid {
                id: grid
                readonly property int count: dialog.choices.length
                readonly property real cell: (width - (columns - 1) * spacing) / columns
                width: parent.width
                columns: dialog.pad ? (count === 9 ? 3 : 4) : dialog.buttons && count === 2 ? 2 : 1
                spacing: 6

                Repeater {
                    model: dialog.buttons ? dialog.choices : []

                    Button {
                        required property var modelData
                        required property int index
                        objectName: modelData.name
                        width: grid.cell
                        kind: index === 0 ? Button.Primary : Button.Secondary
                        text: modelData.label
                        onClicked: dialog.chosen(modelData.name)
                    }
                }
                Repeater {
                    model: dialog.buttons ? [] : dialog.choices

                    DialogChoice { width: grid.cell; upright: dialog.pad; onClicked: dialog.chosen(modelData.name) }
                }
            }
            Label { width: parent.width; visible: grid.count === 0; text: "موردی نیست"; centered: true; color: Theme.muted }
        }
    }
}
