// The dimmed layer under a pop-up. A press outside and the Back key ask for `dismissed`; the owner then clears `open`.
import QtQuick
import Pelmix.Ui

Item {
    id: overlay

    property bool open: true
    property bool dismissible: true
    property bool animated: true
    property color scrim: Theme.scrim
    // Where the pop-up shows itself: "centre", "bottom" or "top". A window that scrolls its page brings that part into
    // view.
    property string shownAt: "centre"
    // Runs from 0 to 1 each time the pop-up appears.
    property real progress: 0
    signal dismissed

    function sync() {
        Stage.setOverlayOpen(overlay, visible)
        if (visible)
            entrance.restart()
    }

    anchors.fill: parent
    visible: open
    onVisibleChanged: sync()
    Component.onCompleted: sync()
    Component.onDestruction: Stage.setOverlayOpen(overlay, false)

    NumberAnimation { id: entrance; target: overlay; property: "progress"; from: 0; to: 1; duration: overlay.animated ? Theme.smooth : 0; easing.type: Easing.OutCubic }
    Rectangle { anchors.fill: parent; color: overlay.scrim; opacity: overlay.progress }
    MouseArea {
        objectName: "outside"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: if (overlay.dismissible) overlay.dismissed()
        onWheel: wheel => Stage.scrollAsked(wheel.angleDelta.y / 2)
    }
}
