// A panel over the middle of the board: a raised card whose height follows what it holds. The app's timed notices keep
// clear of it while it shows.
import QtQuick
import Pelmix.Ui

Plate {
    id: plate

    default property alias content: column.data
    property alias spacing: column.spacing

    height: column.height + 24
    radius: 16
    colors: [Theme.card]
    borderColor: Theme.gold
    thickness: 1

    MouseArea { anchors.fill: parent }
    NoticeClear {}
    Column {
        id: column
        anchors { top: parent.top; topMargin: 12; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 20
        spacing: 8
    }
}
