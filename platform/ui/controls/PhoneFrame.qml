// The window's content: a mirrored stage, 405 design pixels across, magnified to fit the window.
//
// A window wider than tall that shows an upright page (not a game played sideways) shows it as a phone turned on its
// side would: across the window's width (up to the widest phone's), at the size a phone of that height draws it. A
// page keeps its full upright height there and is scrolled up and down by the wheel, by a drag beside it and by its
// bar at the window's edge; a pop-up that opens is scrolled into view. A table, whose play must be seen whole, asks
// for the least height it is laid out in (`Stage.wholeHeight`) and is drawn whole, smaller.
import QtQuick
import Pelmix.Ui

Window {
    id: window

    property bool landscape: false
    readonly property alias stage: stage
    readonly property real shortSide: 405
    readonly property real widestShortSide: 480
    readonly property real leastLongSide: 720
    readonly property real widestLongSide: 900
    readonly property bool sideways: !landscape && width > height
    readonly property bool wholeTable: sideways && Stage.wholeHeight > 0
    readonly property real zoom: wholeTable ? Math.min(width / leastLongSide, height / Stage.wholeHeight)
                               : landscape || sideways ? Math.min(width / leastLongSide, height / shortSide)
                               : Math.min(width / shortSide, height / leastLongSide)
    // How far a sideways window has scrolled its upright page, in window pixels, and how far it can.
    property real scrolled: 0
    readonly property real scrollRange: Math.max(0, stage.height * stage.scale - height)
    signal backRequested

    function back() {
        if (!Stage.dismissTopOverlay())
            backRequested()
    }
    function scrollTo(position: real) {
        scrolled = Math.max(0, Math.min(scrollRange, position))
    }
    // A pop-up rises from the page's bottom or stands at its centre, and a window over the whole page opens at its
    // "top": that part of the page is brought into view.
    function reveal(item: Item, at: string) {
        if (scrollRange <= 0 || !item)
            return
        const top = item.mapToItem(stage, 0, 0).y * stage.scale
        const bottom = top + item.height * stage.scale
        scrollTo(at === "top" ? top : at === "bottom" ? bottom - height : (top + bottom - height) / 2)
    }

    width: 405
    height: 810
    minimumWidth: 300
    minimumHeight: 300
    color: "#050a14"
    onScrollRangeChanged: scrollTo(scrolled)

    Binding { target: Stage; property: "pixelScale"; value: window.zoom * stage.Screen.devicePixelRatio }
    Binding { target: Stage; property: "shownTop"; value: window.scrollRange > 0 ? Math.round(window.scrolled) / window.zoom : 0 }
    Binding { target: Stage; property: "shownHeight"; value: window.scrollRange > 0 ? window.height / window.zoom : 0 }
    // A pop-up that is open when the window turns stays in view.
    onSidewaysChanged: Qt.callLater(revealTopOverlay, true)
    // The newest pop-up, once it has been brought into view: another that closes leaves the page where it is.
    property Item revealedOverlay: null
    function revealTopOverlay(again: bool) {
        const top = Stage.overlays[Stage.overlays.length - 1] ?? null
        if (top && top.visible && (again || top !== revealedOverlay))
            reveal(top, top.shownAt ?? "centre")
        revealedOverlay = top
    }
    Connections {
        target: Stage
        // Once settled: a view that is being made may open and close a pop-up at once.
        function onOverlaysChanged() { Qt.callLater(window.revealTopOverlay, false) }
        function onRevealAsked(item, at) { window.reveal(item, at) }
        function onScrollAsked(delta) { window.scrollTo(window.scrolled - delta) }
    }

    // Beside and under the page: the wheel and a drag scroll it.
    MouseArea {
        objectName: "frameScroll"
        anchors.fill: parent
        enabled: window.scrollRange > 0
        property real pressedAt: 0
        property real scrolledAt: 0
        onPressed: mouse => { pressedAt = mouse.y; scrolledAt = window.scrolled }
        onPositionChanged: mouse => window.scrollTo(scrolledAt - (mouse.y - pressedAt))
        onWheel: wheel => window.scrollTo(window.scrolled - wheel.angleDelta.y / 2)
    }

    Rectangle {
        id: stage
        x: Math.round((window.width - width * scale) / 2)
        y: -Math.round(window.scrolled)
        width: Math.min(window.width / scale, window.landscape ? Infinity
                                              : window.sideways ? window.widestLongSide * window.height / scale / window.shortSide
                                              : window.widestShortSide)
        height: Math.max(window.height / scale, window.sideways && !window.wholeTable ? window.leastLongSide : 0)
        scale: window.zoom
        transformOrigin: Item.TopLeft
        color: Theme.ground
        clip: x > 0
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
    }

    // Where the page stands, at the window's edge; it can be dragged.
    Rectangle {
        objectName: "frameScrollBar"
        visible: window.scrollRange > 0
        x: window.width - width - 4
        y: window.scrollRange > 0 ? window.scrolled / window.scrollRange * (window.height - height) : 0
        width: 6
        height: Math.max(40, window.height * window.height / (stage.height * stage.scale))
        radius: 3
        color: Theme.faint
        opacity: 0.8
    }
}
