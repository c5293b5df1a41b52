// The brush's colours.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Editor

Row {
    id: choices

    required property ImageEditorScreen editor
    readonly property var presets: ({
        red: "#ff3b30", yellow: "#ffd61a", green: "#33cc59", blue: "#338cff", white: "#ffffff", black: "#000000"
    })

    spacing: 8

    Repeater {
        model: Object.keys(choices.presets)

        TapArea {
            id: swatch

            required property string modelData
            readonly property color paint: choices.presets[modelData]

            objectName: modelData
            width: Theme.touch
            height: Theme.touch
            onClicked: choices.editor.SetColor(paint)

            Rectangle {
                anchors { fill: parent; margins: 2 }
                visible: Qt.colorEqual(swatch.paint, choices.editor.color)
                radius: width / 2
                color: "transparent"
                border { color: Theme.text; width: 2 }
            }
            Rectangle { anchors { fill: parent; margins: 7 } radius: width / 2; color: swatch.paint; border.color: Theme.faint }
        }
    }
}
