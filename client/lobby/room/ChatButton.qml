// Opens the room's chat; a dot marks unread messages.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

IconButton {
    id: button

    property bool unread: false

    objectName: "chat"
    icon: "message-text"

    Rectangle {
        objectName: "unread"
        anchors { top: parent.top; right: parent.right; margins: 5 }
        visible: button.unread
        width: 13
        height: width
        radius: width / 2
        color: Theme.danger
        border { color: Theme.ground; width: 2 }
    }
}
