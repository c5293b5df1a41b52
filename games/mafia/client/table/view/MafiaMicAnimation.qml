// The level bars on the seat of the one who is speaking.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Rectangle {
    id: holder

    readonly property var spriteAnims: [[4, 10, 6], [8, 5, 10], [11, 8, 4], [6, 11, 8]]
    readonly property real animSpeed: 0.15
    property int index: 0

    width: 19
    height: width
    radius: width / 2
    color: Theme.success

    Timer { interval: holder.animSpeed * 1000; repeat: true; running: holder.visible; onTriggered: holder.index = (holder.index + 1) % holder.spriteAnims.length }
    Repeater {
        model: 3

        Rectangle {
            required property int index
            anchors.verticalCenter: parent.verticalCenter
            x: 4.5 + index * 4
            width: 2
            height: holder.spriteAnims[holder.index][index]
            color: Theme.ground
        }
    }
}
