// What the items of one window share: how much the design is magnified, and which pop-ups are open.
pragma Singleton
import QtQuick

QtObject {
    // Device pixels for one design pixel; pictures are rendered at this size to stay sharp.
    property real pixelScale: 1
    property var overlays: []
    // Where the timed notice stands: the `NoticeSpot` that shows, a band that covers none of a screen's play; null
    // puts it a little above the middle.
    property Item noticeSpot: null
    // What the timed notice must not cover, wherever it stands: the items marked by a `NoticeClear`.
    property var noticeClear: []
    // The least height, in design pixels, that the page shown must have whole, as a table does; 0 for a page that may
    // be scrolled.
    property real wholeHeight: 0
    // The band of the page that the window shows, in design pixels from the page's top: a window that scrolls its
    // page (a sideways one, showing an upright page) shows part of it; 0 high while the page is shown whole.
    property real shownTop: 0
    property real shownHeight: 0
    // A wheel turned over a page, for a window that scrolls its page: the turn in eighths of a degree.
    signal scrollAsked(real delta)
    // A pop-up that is no overlay has shown: "centre" or "bottom" says where it stands.
    signal revealAsked(Item item, string at)

    function setOverlayOpen(overlay: Item, open: bool) {
        const others = overlays.filter(other => other && other !== overlay)
        overlays = open ? others.concat([overlay]) : others
    }

    function setNoticeClear(item: Item, kept: bool) {
        const others = noticeClear.filter(other => other && other !== item)
        noticeClear = kept && item ? others.concat([item]) : others
    }

    // Offers Back to the newest pop-up; false when none is open.
    function dismissTopOverlay(): bool {
        const top = overlays[overlays.length - 1]
        if (top && top.dismissible)
            top.dismissed()
        return !!top
    }
}
