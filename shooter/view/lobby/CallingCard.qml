// A calling card: the banner in its two colours with its name, and its outline when it has one.
import QtQuick
import Pelmix.Ui

Item {
    id: card

    property var look: ({})
    property bool showName: true
    implicitWidth: 240
    implicitHeight: 60

    Plate {
        anchors.fill: parent
        radius: 10
        colors: [card.look.from || "#202020", card.look.to || "#404040"]
        borderColor: card.look.outline || "#00000000"
        thickness: card.look.outlineShown === true ? 2 : 0
    }
    // Diagonal stripes over the banner's right end, kept within it.
    Item {
        anchors { fill: parent; margins: 2 }
        clip: true
        Repeater {
            model: 4
            Rectangle {
                required property int index
                x: card.width * 0.62 + index * 18
                y: -card.height * 0.2
                width: 8
                height: card.height * 1.4
                rotation: 24
                color: Qt.rgba(1, 1, 1, 0.08)
            }
        }
    }
    Label {
        anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 14 }
        visible: card.showName
        text: (card.look.name || "").toUpperCase()
        bold: true
        size: Theme.body
    }
}
