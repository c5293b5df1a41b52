// Every level in a row that scrolls sideways, brought to the player's own.
import QtQuick

Flickable {
    id: list

    property var rows: []
    property real scroll: 0
    // A row of the list, made for each level.
    property Component levelUITemplate: LevelListRender {}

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
            delegate: Loader {
                required property var modelData
                sourceComponent: list.levelUITemplate
                onLoaded: item.row = Qt.binding(() => modelData)
            }
        }
    }
}
