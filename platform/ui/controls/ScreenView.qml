// Shows a Screen's view while the screen is active. The view is loaded on first use and gets the screen as `presenter`;
// a view that the screen renewed is loaded again, at once while it shows, else when it shows next.
import QtQuick
import Pelmix.Ui

Loader {
    id: loader

    property Presenter screen
    // False frees the view each time the screen is hidden.
    property bool keep: true
    readonly property bool wanted: screen !== null && screen.active
    readonly property int generation: screen ? screen.viewGeneration : 0
    property Presenter loadedFor
    property int loadedGeneration: 0

    function sync() {
        const stale = loadedFor !== screen || loadedGeneration !== generation
        if (wanted && stale) {
            loadedFor = screen
            loadedGeneration = generation
            source = ""
            setSource(screen.view, { presenter: screen })
        } else if (!wanted && loadedFor && (!keep || stale)) {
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
    onGenerationChanged: Qt.callLater(sync)
    Component.onCompleted: sync()
}
