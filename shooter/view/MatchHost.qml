// Holds a match over the app's pages: while it runs the pages are hidden, not destroyed, and the window is turned
// to landscape; when it closes they come back as they were. Inside the app's own match page, `shown` opens it over
// that page, whose window the app has already turned.
import QtQuick
import Pelmix.Shooter

Item {
    id: host

    // The match and its overlay are laid out left to right, as the shooter draws them, inside the app's right-to-left
    // pages too.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    property Item pages: null
    property ShooterStage stage: null
    // Where the levels and settings are read from; beside the program when empty.
    property string contentFolder: ""
    property bool shown: false
    // The top corners that a bar of the app takes over the match.
    property real cornerInset: 0
    property bool _opened: false
    readonly property bool open: loader.active

    function openMatch(level) {
        if (host._opened)
            return true;
        if (!host.stage || !host.stage.load(level, host.contentFolder))
            return false;
        if (host.pages)
            host.pages.visible = false;
        host.stage.SetLandscape(true);
        host._opened = true;
        host.stage.running = true;
        return true;
    }

    function closeMatch() {
        if (host.stage) {
            host.stage.running = false;
            host.stage.SetLandscape(false);
        }
        host._opened = false;
        if (host.pages)
            host.pages.visible = true;
    }

    // A phone held upright shows the match turned a quarter, so it fills the screen the long way. Turned, it keeps
    // clear of the strip that a bar of the app takes along the window's top, which would lie over its side.
    Item {
        id: frame
        readonly property bool turned: host.stage !== null && host.stage.landscape && host.height > host.width
        readonly property real strip: turned ? host.cornerInset : 0

        anchors.centerIn: parent
        anchors.verticalCenterOffset: strip / 2
        width: turned ? host.height - strip : host.width
        height: turned ? host.width : host.height
        rotation: turned ? 90 : 0

        Loader {
            id: loader
            anchors.fill: parent
            active: host.stage !== null && (host._opened || host.shown)
            sourceComponent: ShooterScene {
                stage: host.stage
                cornerInset: frame.turned ? 0 : host.cornerInset
            }
        }
    }
}
