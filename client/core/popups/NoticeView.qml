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

        spacing: 10

        Picture { anchors.horizontalCenter: parent.horizontalCenter; visible: parent.presenter.icon !== ""; width: 64; height: 64; source: parent.presenter.icon }
        Label { objectName: "text"; width: parent.width; text: parent.presenter.text; digits: true; centered: true; wrap: true }
    }

    Card {
        id: toast
        objectName: "toast"
        // The middle of the place that the screen names, inside the window; else a little above the middle. It reads
        // the spot's own place too, so that a spot laid out later moves the notice.
        readonly property Item spot: Stage.noticeSpot
        readonly property real spotMiddle: spot && spot.visible && notice.height > 0
                                           ? spot.mapToItem(notice, 0, spot.y * 0 + spot.height / 2).y : -1
        readonly property real wanted: spotMiddle < 0 ? parent.height * 0.34 - height / 2
                                                      : Math.max(8, Math.min(parent.height - height - 8, spotMiddle - height / 2))
        anchors.horizontalCenter: parent.horizontalCenter
        // Placed when it shows and while it stands, as the screen below it lays itself out.
        property real placed: wanted
        y: placed
        onWantedChanged: place()
        onHeightChanged: place()
        Connections { target: Stage; function onNoticeClearChanged() { toast.place() } }
        Timer { interval: 200; repeat: true; running: toast.visible; onTriggered: toast.place() }
        function place() { placed = clearOf(Stage.noticeClear, wanted) }
        // The place nearest the wanted one that covers nothing marked to keep clear, such as a seat: just above or
        // below one of them; the wanted place where none is clear.
        function clearOf(kept: var, wanted: real): real {
            if (!visible || notice.height <= 0) return wanted
            const left = (notice.width - width) / 2
            const boxes = []
            for (const item of kept) {
                if (!item || !item.visible) continue
                const box = item.mapToItem(notice, 0, 0, item.width, item.height)
                if (box.x < left + width && box.x + box.width > left) boxes.push(box)
            }
            const clear = top => boxes.every(box => top >= box.y + box.height || top + height <= box.y)
            const tops = [wanted]
            for (const box of boxes) tops.push(box.y + box.height + 4, box.y - height - 4)
            let best = wanted
            let distance = Infinity
            for (const top of tops) {
                if (top < 8 || top > notice.height - height - 8 || !clear(top)) continue
                if (Math.abs(top - wanted) < distance) {
                    best = top
                    distance = Math.abs(top - wanted)
                }
            }
            return best
        }
        visible: !notice.presenter.closeButton
        width: Math.min(parent.width - 64, 330)
        height: message.height + 36
        radius: 18
        color: Theme.raised
        border { color: Theme.gold; width: 1.5 }
        onVisibleChanged: if (visible) { place(); entrance.restart() }

        Rectangle { z: -1; anchors { fill: parent; margins: -5 } radius: 23; color: Theme.alpha(Theme.ground, 0.55) }
        Message { id: message; anchors.centerIn: parent; width: parent.width - 36; presenter: notice.presenter }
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
