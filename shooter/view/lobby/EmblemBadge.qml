// An emblem as its renderer draws it: the background in its colour, the catalogue's vignette and the outline in theirs
// when they show, and the symbol scaled by the emblem's size.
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
        thickness: badge.look.outlineShown === false ? 0 : 2
    }
    // The shared vignette, darkening the rim in the emblem's colour.
    Image {
        anchors.fill: parent
        visible: badge.look.vignetteShown !== false && source != ""
        source: badge.look.vignetteTexture || ""
        sourceSize: Qt.size(width, height)
        smooth: true
    }
    Icon {
        anchors.centerIn: parent
        name: badge.look.icon || "shield"
        size: parent.width * 0.5 * (badge.look.size || 1)
        color: "#f4f6fb"
    }
}
