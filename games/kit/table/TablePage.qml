// The ground of a table. Tables are not mirrored: "right" means the player to the viewer's right.
// The in-game bar takes both corners of the top `barHeight` pixels.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: ground

    readonly property real barHeight: 52
    // The band where the app's timed notices stand over this table (what a lapse chose, a removal), so that they
    // cover no play; none leaves them a little above the middle.
    property Item noticeSpot: null

    anchors.fill: parent
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.header }
        GradientStop { position: 0.45; color: Theme.ground }
    }

    Pattern { opacity: 0.045 }
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

    Binding {
        target: Stage
        property: "noticeSpot"
        value: ground.noticeSpot
        when: ground.visible && ground.noticeSpot !== null
        restoreMode: Binding.RestoreValue
    }
    Component.onDestruction: if (Stage.noticeSpot === noticeSpot) Stage.noticeSpot = null
}
