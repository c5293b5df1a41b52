// The window's content: a mirrored stage, 405 design pixels across, magnified to fit the window.
import QtQuick
import Pelmix.Ui

Window {
    id: window

    property bool landscape: false
    readonly property alias stage: stage
    readonly property real shortSide: 405
    readonly property real widestShortSide: 480
    readonly property real leastLongSide: 720
    readonly property real zoom: landscape ? Math.min(width / leastLongSide, height / shortSide)
                                           : Math.min(width / shortSide, height / leastLongSide)
    signal backRequested

    function back() {
        if (!Stage.dismissTopOverlay())
            backRequested()
    }

    width: 405
    height: 810
    minimumWidth: 300
    minimumHeight: 300
    color: "#050a14"

    Binding { target: Stage; property: "pixelScale"; value: window.zoom * stage.Screen.devicePixelRatio }

    Rectangle {
        id: stage
        x: Math.round((window.width - width * scale) / 2)
        width: window.landscape ? window.width / scale : Math.min(window.width / scale, window.widestShortSide)
        height: window.height / scale
        scale: window.zoom
        transformOrigin: Item.TopLeft
        color: Theme.ground
        clip: x > 0
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
    }
}
