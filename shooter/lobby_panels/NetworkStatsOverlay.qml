// The shooter connection's traffic, over the match: the short view or every figure; a tap switches.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Lobby

TapArea {
    id: overlay

    required property ZorvNetworkStatsOverlay presenter

    objectName: "networkStats"
    width: 300
    height: figures.height + 16
    visible: presenter.lines.length > 0
    onClicked: presenter.switchView()

    Rectangle { anchors.fill: parent; radius: 8; color: "#a0000000" }
    Column {
        id: figures
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
        Repeater {
            model: overlay.presenter.lines
            delegate: Text {
                required property string modelData
                width: figures.width
                text: modelData
                color: "#e6ffffff"
                font.pixelSize: 12
                font.family: "monospace"
            }
        }
    }
}
