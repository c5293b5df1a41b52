// One setting of a form: its name and ‹ › through its choices.
import QtQuick
import Pelmix.Ui

Item {
    id: row

    property string title
    property var choices: []
    property int index: 0
    signal picked(int index)

    implicitHeight: 48

    Label {
        anchors { verticalCenter: parent.verticalCenter; right: parent.right }
        text: row.title
        color: Theme.muted
    }
    Row {
        anchors { verticalCenter: parent.verticalCenter; left: parent.left }
        spacing: 6
        layoutDirection: Qt.LeftToRight

        IconButton {
            objectName: "previous"
            icon: "chevron-left"
            enabled: row.index > 0
            onClicked: row.picked(row.index - 1)
        }
        Text {
            objectName: "value"
            width: 132
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: row.choices.length > row.index ? row.choices[row.index] : "—"
            color: Theme.text
            font.pixelSize: Theme.body
            font.bold: true
            elide: Text.ElideRight
        }
        IconButton {
            objectName: "next"
            icon: "chevron-right"
            enabled: row.index < row.choices.length - 1
            onClicked: row.picked(row.index + 1)
        }
    }
}
