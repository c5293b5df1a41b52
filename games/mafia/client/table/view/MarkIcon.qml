// An icon of the font, one of the table's own drawings (which are white), or a picture by its address.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Item {
    id: mark

    property string name
    property real size: 20
    property color color: "white"

    function pictureOf(name: string): string {
        const drawn = ["skull", "pistol", "bomb", "rope", "coffin", "hand"].includes(name)
        return drawn ? "art/" + name + ".svg" : name.includes(":") ? name : ""
    }

    implicitWidth: size
    implicitHeight: size

    Icon { name: mark.pictureOf(mark.name) ? "" : mark.name; size: mark.size; color: mark.color }
    Picture { anchors.fill: parent; source: mark.pictureOf(mark.name) }
}
