// A page of the chat's tabs: controls that stack at the top and take `width: parent.width`, and the lists below them.
import QtQuick
import Pelmix.Ui

Item {
    property alias controls: column.data
    default property alias content: body.data

    Column { id: column; x: 12; y: 10; width: parent.width - 2 * x; spacing: 8 }
    Item { id: body; anchors { top: column.bottom; topMargin: 6; bottom: parent.bottom; left: parent.left; right: parent.right } }
}
