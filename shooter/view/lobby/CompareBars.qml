// The comparison's bars: green where the other gun is better, red where it is worse, the white fill over them.
import QtQuick
import Pelmix.Ui

Column {
    id: bars

    property var bars: []
    property string caption
    spacing: 6
    // The bars fill left to right, as their English names read.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Text { text: bars.caption; color: Theme.muted; font.pixelSize: Theme.caption }
    Repeater {
        model: bars.bars
        delegate: Item {
            required property var modelData
            width: bars.width
            height: 16

            Text {
                width: 78
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.name
                color: Theme.text
                font.pixelSize: 11
                font.bold: true
            }
            Rectangle {
                id: track
                anchors { left: parent.left; leftMargin: 82; right: parent.right; verticalCenter: parent.verticalCenter }
                height: 8
                radius: 4
                color: Theme.sunken
                Rectangle {
                    width: track.width * Math.max(0, Math.min(1, modelData.bottom))
                    height: parent.height
                    radius: 4
                    color: modelData.better ? Qt.rgba(0.376, 0.529, 0, 1) : Qt.rgba(0.529, 0.216, 0.192, 1)
                    Behavior on width { NumberAnimation { duration: Theme.smooth } }
                }
                Rectangle {
                    width: track.width * Math.max(0, Math.min(1, modelData.top))
                    height: parent.height
                    radius: 4
                    color: "white"
                    Behavior on width { NumberAnimation { duration: Theme.smooth } }
                }
            }
        }
    }
}
