// The player's levels beside the pause menu: his level and the next with the bar between them, every level in a
// row brought to his own, and what the levels open, locked until he reaches them.
import QtQuick
import Pelmix.Shooter

HudPanel {
    id: card

    required property var levels

    visible: levels.current !== undefined
    color: "#cc141a20"
    width: 340
    height: content.implicitHeight + 24
    Column {
        id: content
        x: 14
        y: 12
        width: card.width - 28
        spacing: 10
        LevelProgression {
            width: parent.width
            levels: card.levels
        }
        LevelList {
            width: parent.width
            rows: card.levels.list || []
            scroll: card.levels.scroll || 0
        }
        LevelUnlockList {
            width: parent.width
            unlocks: card.levels.unlocks || []
        }
    }
}
