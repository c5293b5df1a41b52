// The patterned ground of the screens that come before the home page. Nothing reaches what lies under it.
import QtQuick
import Pelmix.Ui

Rectangle {
    anchors.fill: parent
    color: Theme.header

    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: {} }
    Pattern { opacity: 0.12 }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.alpha(Theme.ground, 0) }
            GradientStop { position: 0.7; color: Theme.ground }
        }
    }
}
