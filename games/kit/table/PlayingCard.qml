// A playing card by name ("del10", "pik14"); without a name, its back. Set only the width.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit

Item {
    property alias card: face.card
    property alias dimmed: face.dimmed

    width: 66
    height: width * 1.4

    CardFace {
        id: face
        anchors { fill: parent; margins: -parent.width * bleed }
        // Twice the pixels keep a turned card sharp.
        pixelScale: 2 * Stage.pixelScale
    }
}
