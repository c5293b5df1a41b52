// Everything the levels open, by level.
import QtQuick

Column {
    id: list

    property var unlocks: []

    spacing: 5
    Text {
        visible: list.unlocks.length > 0
        text: "UNLOCKS"
        color: "#8a939c"
        font.pixelSize: 11
        font.bold: true
        font.letterSpacing: 1
    }
    Repeater {
        model: list.unlocks
        delegate: LevelUnlockRender {
            required property var modelData
            unlock: modelData
        }
    }
}
