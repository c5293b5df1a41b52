// Every level in a row that scrolls sideways, brought to the player's own.
import QtQuick

Flickable {
    id: list

    property var rows: []
    property real scroll: 0

    height: 62
    clip: true
    contentWidth: content.width
    flickableDirection: Flickable.HorizontalFlick
    contentX: Math.max(0, contentWidth - width) * Math.max(0, Math.min(1, scroll))
    Row {
        id: content
        spacing: 4
        Repeater {
            model: list.rows
            delegate: LevelListRender {
                required property var modelData
                row: modelData
            }
        }
    }
}
