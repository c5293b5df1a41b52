// The ground of a table. Tables are not mirrored: "right" means the player to the viewer's right.
// The in-game bar takes both corners of the top `barHeight` pixels.
import QtQuick
import Pelmix.Ui

Rectangle {
    readonly property real barHeight: 52

    anchors.fill: parent
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.header }
        GradientStop { position: 0.45; color: Theme.ground }
    }

    Pattern { opacity: 0.045 }
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
}
