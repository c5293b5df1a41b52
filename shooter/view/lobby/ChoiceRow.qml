// One setting of a form: its name and ‹ › through its choices.
import QtQuick
import Pelmix.Ui

Item {
    id: row

    property string title
    property var choices: []
    property int index: 0
    // Room kept for the name: rows of one form whose names fit in it keep their arrows one above the other.
    property real titleSpace: 80
    signal picked(int index)

    implicitHeight: 48

    // The stage is mirrored: the name stands at the reading edge, the choices at the far one.
    Label {
        id: name
        anchors { verticalCenter: parent.verticalCenter; left: parent.left }
        text: row.title
        color: Theme.muted
    }
    Row {
        id: chooser
        anchors { verticalCenter: parent.verticalCenter; right: parent.right }
        spacing: 6
        layoutDirection: Qt.LeftToRight

        // Mirrored, the next choice lies toward the reading's end, on the left: each arrow points away from the value.
        // Every row shows both, in the same places, so that one whose value is inside its range does not read as
        // having an arrow of its own; an arrow with no choice beyond it is dimmed.
        IconButton {
            id: previous
            objectName: "previous"
            icon: "chevron-right"
            enabled: row.index > 0
            opacity: enabled ? 1 : 0.25
            onClicked: row.picked(row.index - 1)
        }
        Text {
            objectName: "value"
            // As wide as the name leaves room for.
            width: Math.min(170, row.width - Math.max(name.implicitWidth, row.titleSpace) - 2 * previous.width - 2 * chooser.spacing - 4)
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
            icon: "chevron-left"
            enabled: row.index < row.choices.length - 1
            opacity: enabled ? 1 : 0.25
            onClicked: row.picked(row.index + 1)
        }
    }
}
