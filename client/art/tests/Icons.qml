import QtQuick
import Pelmix.Art

Flow {
    anchors { fill: parent; margins: 10 }
    spacing: 6

    Repeater {
        model: GameArt.types().concat(["unknown"])
        GameIcon { required property string modelData; objectName: "icon"; game: modelData; size: 72 }
    }
}
