// Put in a pop-up of a screen's own that is no `Overlay`: a window that scrolls its page, being sideways, brings the
// pop-up into view as it shows. `at` says where it stands: "centre", or "bottom" for one that rises from the bottom.
import QtQuick
import Pelmix.Ui

Item {
    id: mark

    property string at: "centre"

    anchors.fill: parent
    function revealIfShown() {
        if (visible)
            Stage.revealAsked(mark, at)
    }
    onVisibleChanged: revealIfShown()
    // A view that is being made may stand visible for a moment before its bindings and its place are settled.
    Component.onCompleted: Qt.callLater(revealIfShown)
}
