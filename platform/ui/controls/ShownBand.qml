// The part of its parent that the window shows, for what stands over a page to be read at once (a ban, a message, a
// wait): a window that scrolls its page shows one band of it, and this item keeps to that band as the page scrolls
// and the window changes its size. Where the whole page shows, it is the whole parent.
import QtQuick
import Pelmix.Ui

Item {
    id: band

    // The window's top and bottom in the parent's own pixels, again whenever the window scrolls, turns or resizes.
    readonly property point shownEnds: {
        Stage.shownTop
        Stage.shownHeight
        if (!parent || !band.Window.window || Stage.shownHeight <= 0 || parent.height <= 0)
            return Qt.point(0, parent ? parent.height : 0)
        const top = parent.mapFromItem(null, 0, 0).y
        const bottom = parent.mapFromItem(null, 0, band.Window.height).y
        return Qt.point(Math.max(0, Math.min(parent.height, top)), Math.max(0, Math.min(parent.height, bottom)))
    }

    x: 0
    y: shownEnds.x
    width: parent ? parent.width : 0
    height: Math.max(0, shownEnds.y - shownEnds.x)
}
