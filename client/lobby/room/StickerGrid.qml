// The stickers to choose from.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Grid {
    id: grid

    property var stickers: []
    signal chosen(string name)

    width: parent.width
    columns: 6

    Repeater {
        model: grid.stickers

        TapArea {
            id: choice

            required property var modelData

            objectName: "sticker:" + modelData.name
            width: grid.width / grid.columns
            height: width
            onClicked: grid.chosen(modelData.name)

            Picture { anchors { fill: parent; margins: 5 } source: choice.modelData.picture; scale: choice.pressed ? 0.85 : 1 }
        }
    }
}
