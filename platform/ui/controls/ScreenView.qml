// Shows a Screen's view while the screen is active. The view is loaded on first use and gets the screen as `presenter`.
import QtQuick
import Pelmix.Ui

Loader {
    id: loader

    property Presenter screen
    // False frees the view each time the screen is hidden.
    property bool keep: true
    readonly property bool wanted: screen !== null && screen.active
    property Presenter loadedFor

    function sync() {
        if (wanted && loadedFor !== screen) {
            loadedFor = screen
            setSource(screen.view, { presenter: screen })
        } else if (!wanted && loadedFor && (!keep || loadedFor !== screen)) {
            loadedFor = null
            source = ""
        }
    }

    anchors.fill: parent
    objectName: screen ? screen.name : ""
    visible: wanted
    // A view usually hides itself from one of its own handlers, so it is freed only after that has returned.
    onWantedChanged: wanted ? sync() : Qt.callLater(sync)
    onScreenChanged: Qt.callLater(sync)
    Component.onCompleted: sync()
}
