// The ground of a table. Tables are not mirrored: "right" means the player to the viewer's right.
// The in-game bar takes both corners of the top `barHeight` pixels. A sideways window draws the table whole, at
// `wholeHeight` at least: its play is never scrolled out of sight.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: ground

    readonly property real barHeight: 52
    property real wholeHeight: 660

    anchors.fill: parent
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.header }
        GradientStop { position: 0.45; color: Theme.ground }
    }

    Binding { target: Stage; property: "wholeHeight"; value: ground.wholeHeight; when: ground.visible }
    Pattern { opacity: 0.045 }
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
    // The in-game bar's band, with Back: the app's timed notices never stand over it.
    Item { objectName: "barBand"; width: parent.width; height: ground.barHeight; NoticeClear {} }
}
