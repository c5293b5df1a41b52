// A panel that rises from the bottom. Children stack and scroll, `footer` stays put; both take `width: parent.width`.
import QtQuick
import Pelmix.Ui

Overlay {
    id: sheet

    shownAt: "bottom"

    property string title
    property alias spacing: body.spacing
    property alias footer: footerColumn.data
    default property alias content: body.content
    // The most height that the children can have without scrolling: give a List this height, or less.
    readonly property real maxContentHeight: height * 0.92 - heading.height - footerSpace - 2 * body.padding
    readonly property real footerSpace: footerColumn.height > 0 ? footerColumn.height + Theme.margin : 0

    Rectangle {
        id: panel
        readonly property real shownHeight: heading.height + body.height + sheet.footerSpace
        y: sheet.height - shownHeight * sheet.progress
        width: parent.width
        height: shownHeight + radius
        radius: 24
        color: Theme.card
        border.color: Theme.line

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        // A timed notice that comes while the sheet is open stands clear of its rows.
        NoticeClear {}
        Item {
            id: heading
            width: parent.width
            height: sheet.title ? 52 : 14

            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; y: 8; width: 40; height: 4; radius: 2; color: Theme.line }
            Label {
                anchors { left: parent.left; leftMargin: 20; right: closeButton.left; verticalCenter: closeButton.verticalCenter }
                text: sheet.title
                size: Theme.title
                bold: true
            }
            IconButton {
                id: closeButton
                objectName: "close"
                anchors { right: parent.right; rightMargin: 10; top: parent.top; topMargin: 12 }
                visible: sheet.dismissible && sheet.title !== ""
                icon: "close"; size: 32; fill: Theme.raised; color: Theme.muted
                onClicked: sheet.dismissed()
            }
        }
        ScrollColumn {
            id: body
            y: heading.height
            width: parent.width
            height: Math.min(implicitHeight, sheet.maxContentHeight + 2 * padding)
        }
        Column { id: footerColumn; x: Theme.margin; y: body.y + body.height; width: parent.width - 2 * x; spacing: Theme.gap }
    }
}
