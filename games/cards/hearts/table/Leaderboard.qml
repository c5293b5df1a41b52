// The totals after a round, best first, and at the end of the game who won.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui

Rectangle {
    id: board

    property var rows: []
    property int targetPoints: 0
    property string winnerText
    signal closed

    width: Math.min(parent.width - 40, 320)
    height: column.implicitHeight + 32
    radius: Theme.radius
    color: Theme.card
    border.color: Theme.line

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: 16 }
        spacing: 8
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "جدول امتیاز"; bold: true; size: Theme.title }
            IconButton { objectName: "close"; icon: "close"; size: 36; onClicked: board.closed() }
        }
        Repeater {
            model: board.rows

            Rectangle {
                id: row
                required property string modelData
                required property int index
                readonly property var parts: modelData.split("|")
                objectName: "row" + index
                Layout.fillWidth: true
                implicitHeight: 40
                radius: 10
                color: parts[2] === "1" ? Qt.rgba(0.18, 0.83, 0.77, 0.16) : Theme.raised

                Label { objectName: "rank"; anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter } text: row.index + 1; digits: true; bold: true; color: Theme.muted }
                Label { objectName: "name"; anchors { left: parent.left; leftMargin: 34; verticalCenter: parent.verticalCenter } text: row.parts[0]; bold: row.parts[2] === "1" }
                Label { objectName: "points"; anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } text: row.parts[1]; digits: true; bold: true }
            }
        }
        Label {
            objectName: "target"
            Layout.fillWidth: true
            visible: board.winnerText === ""
            text: "هرموقع بازیکنی به امتیاز " + board.targetPoints + "\nبرسد بازی به پایان خواهد رسید."
            digits: true
            color: Theme.muted
            size: Theme.small
            wrap: true
            centered: true
        }
        Label {
            objectName: "winner"
            Layout.fillWidth: true
            visible: board.winnerText !== ""
            text: board.winnerText
            color: Theme.goldLight
            bold: true
            wrap: true
            centered: true
        }
    }
}
