// An emblem as the catalogue draws it: the background in its colour, the vignette and outline when they show, and the
// symbol scaled by the emblem's size.
import QtQuick
import Pelmix.Ui

Item {
    id: badge

    property var look: ({})
    implicitWidth: 64
    implicitHeight: 64

    Plate {
        anchors.fill: parent
        radius: width / 2
        colors: [badge.look.background || "#000000", Qt.darker(badge.look.background || "#000000", 1.6)]
        borderColor: badge.look.outline || "#40ffffff"
        thickness: Qt.color(badge.look.outline || "#40ffffff").a > 0 ? 2 : 0
    }
    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 0.78
        height: width
        radius: width / 2
        color: "transparent"
        border.width: Math.max(2, width * 0.08)
        border.color: badge.look.vignette || "#66808080"
        visible: Qt.color(badge.look.vignette || "#66808080").a > 0
    }
    Icon {
        anchors.centerIn: parent
        name: badge.look.icon || "shield"
        size: parent.width * 0.5 * (badge.look.size || 1)
        color: "#f4f6fb"
    }
}
