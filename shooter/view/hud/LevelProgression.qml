// The account's level and the next, with the bar between them.
import QtQuick

Column {
    id: progression

    property var levels: ({})

    spacing: 8
    Item {
        width: parent.width
        height: 36
        LevelRender { level: progression.levels.current || ({}) }
        LevelRender {
            anchors.right: parent.right
            visible: !progression.levels.last && (progression.levels.next || {}).id !== undefined
            level: progression.levels.next || ({})
            alignEnd: true
            badgeSize: 28
            opacity: 0.75
        }
    }
    LevelBarProgression {
        width: parent.width
        fill: progression.levels.fill || 0
        required: progression.levels.required || ""
        score: progression.levels.score || ""
        last: progression.levels.last === true
    }
}
