// The dice of a DiceRoller side by side; they lean and change faces while they roll.
import QtQuick
import Pelmix.Board

Row {
    id: row

    required property DiceRoller roller
    property real size: 40

    objectName: "dice"
    spacing: size * 0.2

    Repeater {
        model: row.roller.dice

        DieFace {
            required property var modelData
            size: row.size
            face: modelData.face
            rolling: modelData.rolling
        }
    }
}
