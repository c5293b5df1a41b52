// Holds a match over the app's pages: while it runs the pages are hidden, not destroyed, and the window is turned
// to landscape; when it closes they come back as they were.
import QtQuick
import Pelmix.Shooter

Item {
    id: host

    required property Item pages
    required property ShooterStage stage
    // Where the levels and settings are read from; beside the program when empty.
    property string contentFolder: ""
    readonly property bool open: loader.active

    function openMatch(level) {
        if (loader.active)
            return true;
        if (!host.stage.load(level, host.contentFolder))
            return false;
        host.pages.visible = false;
        host.stage.SetLandscape(true);
        loader.active = true;
        host.stage.running = true;
        return true;
    }

    function closeMatch() {
        host.stage.running = false;
        loader.active = false;
        host.stage.SetLandscape(false);
        host.pages.visible = true;
    }

    // A phone held upright shows the match turned a quarter, so it fills the screen the long way.
    Item {
        readonly property bool turned: host.stage.landscape && host.height > host.width

        anchors.centerIn: parent
        width: turned ? host.height : host.width
        height: turned ? host.width : host.height
        rotation: turned ? 90 : 0

        Loader {
            id: loader
            anchors.fill: parent
            active: false
            sourceComponent: ShooterScene {
                stage: host.stage
            }
        }
    }
}
