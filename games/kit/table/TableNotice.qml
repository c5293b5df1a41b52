// The table's notice line: `table.notice` on a dark pill for as long as the presenter keeps it. Place it over the
// table where it covers nothing that the player needs then, such as just above the hand.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: line

    required property QtObject table

    objectName: "notice"
    width: Math.min(parent.width - 24, text.implicitWidth + 28)
    height: text.implicitHeight + 12
    radius: height / 2
    color: Theme.alpha(Theme.ground, 0.9)
    border.color: Theme.alpha(Theme.gold, 0.6)
    visible: table.notice !== ""
    z: 50

    Label {
        id: text
        objectName: "noticeText"
        anchors { fill: parent; leftMargin: 14; rightMargin: 14 }
        text: line.table.notice
        size: Theme.small
        bold: true
        centered: true
        wrap: true
    }
}
