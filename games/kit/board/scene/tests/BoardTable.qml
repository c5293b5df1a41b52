import QtQuick
import Pelmix.Ui
import Pelmix.Board

Rectangle {
    id: page

    required property BoardScene presenter

    anchors.fill: parent
    color: Theme.ground

    Board {
        objectName: "board"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) - 24
        height: width
        scene: page.presenter
        piece: Rectangle {
            property string kind
            property real size
            radius: width / 2
            color: kind.startsWith("white") ? "#f7f2e8" : "#2b2230"
            border { width: size * 0.06; color: kind.startsWith("white") ? "#b9a98a" : "#000000" }
            anchors.margins: size * 0.12
            Label {
                anchors.centerIn: parent
                text: parent.kind.endsWith("king") ? "♛" : ""
                size: parent.size * 0.4
                color: parent.kind.startsWith("white") ? "#2b2230" : "#f5b942"
            }
        }
    }
}
