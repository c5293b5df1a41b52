// A centred card under a role's large emblem, or under an icon where there is no role. Children stack and scroll.
import QtQuick
import Pelmix.Ui
import Pelmix.MafiaRoles

Item {
    id: panel

    property int roll
    property string icon: "help"
    property string title
    property string subtitle
    readonly property color tint: roll ? Roles.colorOf(roll) : Theme.gold
    readonly property real emblemSize: 96
    default property alias content: body.content
    signal closed

    anchors.fill: parent

    PopIn { target: card }
    Card {
        id: card
        anchors { centerIn: parent; verticalCenterOffset: panel.emblemSize / 4 }
        width: parent.width - 32
        height: body.y + body.height + 10
        radius: 22
        border.color: Theme.alpha(panel.tint, 0.7)

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        Rectangle {
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.top }
            width: panel.emblemSize
            height: width
            radius: width / 2
            color: Theme.raised
            border { color: panel.tint; width: panel.roll ? 0 : 3 }

            Icon { anchors.centerIn: parent; visible: !panel.roll; name: panel.icon; size: 52; color: panel.tint }
            RoleEmblem { visible: panel.roll; roll: panel.roll; size: panel.emblemSize }
        }
        IconButton {
            objectName: "close"
            anchors { right: parent.right; top: parent.top; margins: 6 }
            icon: "close"; size: 32; fill: Theme.raised; color: Theme.muted
            onClicked: panel.closed()
        }
        Column {
            id: heading
            x: Theme.margin
            y: panel.emblemSize / 2 + 6
            width: parent.width - 2 * x

            Label { objectName: "title"; width: parent.width; text: panel.title; size: 22; bold: true; centered: true; wrap: true }
            Label { width: parent.width; visible: text !== ""; text: panel.subtitle; size: Theme.small; centered: true; color: panel.roll ? panel.tint : Theme.muted }
        }
        ScrollColumn {
            id: body
            y: heading.y + heading.height
            width: parent.width
            height: Math.min(implicitHeight, panel.height - y - panel.emblemSize - 40)
            spacing: 8
        }
    }
}
