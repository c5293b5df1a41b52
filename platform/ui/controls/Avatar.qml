// A round portrait: the picture (`source` or `image`) when there is one, else the name's first letter on its colour.
import QtQuick
import Pelmix.Ui

Item {
    id: avatar

    property real size: 48
    property string name
    property alias source: picture.source
    property alias image: picture.image
    property string icon: "account"
    property color ring: "transparent"
    property bool online: false
    property real radius: width / 2
    readonly property string initial: Ui.initial(name)

    implicitWidth: size
    implicitHeight: size

    Plate {
        readonly property color tint: avatar.name ? Theme.accentOf(avatar.name) : Theme.line
        anchors.fill: parent
        visible: !picture.ready
        radius: avatar.radius
        colors: [Qt.lighter(tint, 1.12), Qt.darker(tint, 1.35)]

        Label { anchors.centerIn: parent; text: avatar.initial; size: Math.max(1, avatar.width * 0.42); bold: true; color: "white" }
        Icon { anchors.centerIn: parent; visible: avatar.initial === ""; name: avatar.icon; size: avatar.width * 0.6 }
    }
    RoundedImage { id: picture; anchors.fill: parent; visible: ready; radius: avatar.radius; pixelScale: Stage.pixelScale }
    Rectangle {
        anchors { fill: parent; margins: -2 }
        visible: avatar.ring.a > 0
        radius: avatar.radius + 2
        color: "transparent"
        border { color: avatar.ring; width: 2.5 }
    }
    Rectangle {
        anchors { right: parent.right; bottom: parent.bottom }
        visible: avatar.online
        width: Math.max(12, avatar.width * 0.26)
        height: width
        radius: width / 2
        color: Theme.turquoise
        border { color: Theme.card; width: 2 }
    }
}
