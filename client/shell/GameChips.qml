// A row of favourite games that scrolls sideways.
import QtQuick
import Pelmix.Shell

ListView {
    id: list

    signal chosen(string type)

    height: 112
    orientation: ListView.Horizontal
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    delegate: GameChip { onClicked: list.chosen(type) }
    add: Transition { NumberAnimation { property: "scale"; from: 0; to: 1; duration: 400; easing.type: Easing.OutBack } }
    displaced: Transition {
        NumberAnimation { property: "x"; duration: 250 }
        NumberAnimation { property: "scale"; to: 1; duration: 250 }
    }
}
