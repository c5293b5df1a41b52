// Every level in a row that scrolls sideways, brought to the player's own.
import QtQuick

Flickable {
    id: list
    objectName: "levelRow"

    property var rows: []
    property real scroll: 0
    // A row of the list, made for each level.
    property Component levelUITemplate: LevelListRender {}

    height: 62
    clip: true
    contentWidth: content.width
    flickableDirection: Flickable.HorizontalFlick
    // Where the list's scroll puts it, moved no further than keeps the player's own level whole in sight: a scroll a
    // few rows on would cut it at the edge.
    contentX: {
        const at = Math.max(0, contentWidth - width) * Math.max(0, Math.min(1, scroll));
        const own = content.width > 0 ? levels.itemAt(rows.findIndex(row => row.current === true)) : null;
        return own ? Math.max(0, Math.min(own.x, Math.max(own.x + own.width - width, at))) : at;
    }
    Row {
        id: content
        spacing: 4
        Repeater {
            id: levels
            model: list.rows
            delegate: Loader {
                required property var modelData
                sourceComponent: list.levelUITemplate
                onLoaded: item.row = Qt.binding(() => modelData)
            }
        }
    }
}
