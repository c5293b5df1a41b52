// The timed notice. A short one floats over the screen and lets clicks through; a long one is a dialog that can be closed.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client

Item {
    id: notice

    required property WindoseScripts presenter

    component Message: Column {
        property WindoseScripts presenter
        property bool compact: false

        spacing: compact ? 4 : 10

        Picture { anchors.horizontalCenter: parent.horizontalCenter; visible: parent.presenter.icon !== "" && !parent.compact; width: 64; height: 64; source: parent.presenter.icon }
        Label { objectName: "text"; width: parent.width; text: parent.presenter.text; digits: true; centered: true; wrap: true; size: parent.compact ? Theme.caption : Theme.body }
    }

    Card {
        id: toast
        objectName: "toast"
        // The band of the `NoticeSpot` that the screen names, as every table does: a place chosen to cover nothing
        // that the screen needs. The notice stands in its middle, fitted to it, with smaller letters where its lines
        // would not fit; without a spot, a little above the middle of the window. Where that would cover something
        // marked to keep clear (a `NoticeClear`: a seat, a trick's place, a dialog), it stands just above or below it,
        // the nearest clear place. And there it stays for as long as it stands clear, however the screen changes.
        readonly property Item spot: Stage.noticeSpot
        // The spot's band in this item, read again as the screen lays itself out.
        property rect band: Qt.rect(0, 0, 0, 0)
        readonly property bool inSpot: band.width > 0 && band.height > 0
        // As wide as its band, within the window and up to a line that still reads at once.
        readonly property real roomyWidth: inSpot ? Math.max(160, Math.min(band.width - 16, parent.width - 16, 480))
                                                  : Math.min(parent.width - 64, 330)
        readonly property bool compact: inSpot && measure.height + 36 > band.height
        readonly property real wanted: inSpot ? Math.max(8, Math.min(parent.height - height - 8, band.y + (band.height - height) / 2))
                                              : parent.height * 0.34 - height / 2
        // Where it stands; a notice that has taken its place keeps it while it covers nothing kept clear.
        property real placed: wanted
        property bool settled: false
        x: inSpot ? Math.max(8, Math.min(parent.width - width - 8, band.x + (band.width - width) / 2)) : (parent.width - width) / 2
        y: placed
        onWantedChanged: { settled = false; place() }
        onHeightChanged: { settled = false; place() }
        onSpotChanged: readBand()
        Connections { target: Stage; function onNoticeClearChanged() { toast.place() } }
        // A new notice, which replaces the last, takes its place anew.
        Connections { target: notice.presenter; function onChanged() { toast.settled = false; toast.place() } }
        Timer { interval: 200; repeat: true; running: toast.visible; onTriggered: { toast.readBand(); toast.place() } }
        function readBand() {
            const shown = spot && spot.visible && spot.width > 0 && spot.height > 0 && notice.height > 0
            const seen = shown ? spot.mapToItem(notice, 0, 0, spot.width, spot.height) : Qt.rect(0, 0, 0, 0)
            if (Math.abs(seen.x - band.x) + Math.abs(seen.y - band.y) + Math.abs(seen.width - band.width) + Math.abs(seen.height - band.height) > 0.5)
                band = seen
        }
        function place() {
            if (!visible || notice.height <= 0) return
            const boxes = keptBoxes()
            if (settled && clearAt(boxes, placed)) return
            placed = clearOf(boxes, wanted)
            settled = true
        }
        // What is kept clear and lies across the notice's width, in this item.
        function keptBoxes(): var {
            const left = x
            const boxes = []
            for (const item of Stage.noticeClear) {
                if (!item || !item.visible) continue
                const box = item.mapToItem(notice, 0, 0, item.width, item.height)
                if (box.x < left + width && box.x + box.width > left) boxes.push(box)
            }
            return boxes
        }
        function clearAt(boxes: var, top: real): bool {
            return top >= 8 && top <= notice.height - height - 8 && boxes.every(box => top >= box.y + box.height || top + height <= box.y)
        }
        // The clear place nearest the wanted one: there, or just above or below something kept clear; the wanted
        // place where none is clear.
        function clearOf(boxes: var, wanted: real): real {
            const tops = [wanted]
            for (const box of boxes) tops.push(box.y + box.height + 4, box.y - height - 4)
            let best = wanted
            let distance = Infinity
            for (const top of tops) {
                if (!clearAt(boxes, top)) continue
                if (Math.abs(top - wanted) < distance) {
                    best = top
                    distance = Math.abs(top - wanted)
                }
            }
            return best
        }
        visible: !notice.presenter.closeButton
        width: roomyWidth
        height: message.height + (compact ? 14 : 36)
        radius: compact ? 12 : 18
        color: Theme.raised
        border { color: Theme.gold; width: 1.5 }
        onVisibleChanged: if (visible) { settled = false; readBand(); place(); entrance.restart() }

        Rectangle { z: -1; anchors { fill: parent; margins: -5 } radius: parent.radius + 5; color: Theme.alpha(Theme.ground, 0.55) }
        Message { id: message; anchors.centerIn: parent; width: parent.width - (toast.compact ? 20 : 36); presenter: notice.presenter; compact: toast.compact }
        // How tall it would stand at its roomy size, which decides whether it must be compact.
        Message { id: measure; opacity: 0; width: toast.roomyWidth - 36; presenter: notice.presenter }
        // A short swell, from a size that already reads: a game's result is read from its first frame.
        NumberAnimation on scale { id: entrance; from: 0.9; to: 1; duration: 250; easing.type: Easing.OutBack }
    }
    Dialog {
        open: notice.presenter.closeButton
        icon: notice.presenter.icon === "" ? "information-variant" : ""
        onDismissed: notice.presenter.Hide()

        Message { width: parent.width; presenter: notice.presenter }

        buttons: Button { objectName: "close"; Layout.fillWidth: true; kind: Button.Secondary; text: "بستن"; onClicked: notice.presenter.Hide() }
    }
}
