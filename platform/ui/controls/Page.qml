// A full screen: header with title, "back" button and `actions`, the children below it, and an optional `footer`.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: page

    property string title
    property string subtitle
    property bool canGoBack: true
    property alias actions: actionRow.data
    property alias footer: footerColumn.data
    default property alias content: body.data
    // Sheets and dialogs go here, so that they cover the header too.
    property alias overlays: overlayLayer.data
    signal back

    anchors.fill: parent
    color: Theme.ground

    // Pages are stacked; nothing may reach the one underneath.
    // A wheel that no list takes scrolls the window, where it scrolls its page.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onPressed: page.forceActiveFocus()
        onWheel: wheel => Stage.scrollAsked(wheel.angleDelta.y / 2)
    }
    Item {
        id: body
        anchors { top: header.bottom; bottom: footerColumn.top; left: parent.left; right: parent.right }
        anchors.bottomMargin: footerColumn.height > 0 ? Theme.gap : 0
    }
    Column {
        id: footerColumn
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
        anchors.bottomMargin: height > 0 ? Theme.margin : 0
        spacing: Theme.gap
    }
    Header {
        id: header
        width: parent.width

        IconButton {
            id: backButton
            objectName: "back"
            anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
            visible: page.canGoBack
            icon: "arrow-right"
            onClicked: page.back()
        }
        Column {
            anchors { left: parent.left; right: actionRow.left; verticalCenter: parent.verticalCenter }
            anchors { leftMargin: page.canGoBack ? 54 : Theme.margin; rightMargin: 6 }

            Label { objectName: "title"; width: parent.width; text: page.title; size: Theme.title; bold: true }
            Label { width: parent.width; visible: text !== ""; text: page.subtitle; size: Theme.caption; color: Theme.muted }
        }
        Row { id: actionRow; anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter } }
    }
    Item { id: overlayLayer; anchors.fill: parent }
}
