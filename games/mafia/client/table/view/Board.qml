// The desk with the seats round it: the near seat, up the left side, the far seat, and down the right side.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Item {
    id: board

    required property MafiaTable presenter
    readonly property int count: presenter.seats.count
    readonly property int onLeft: Math.max(0, Math.floor((count - 2) / 2))
    readonly property int onRight: Math.max(0, count - 2 - onLeft)
    // From 19 players on, the names and marks are drawn smaller.
    readonly property bool compact: count > 18
    readonly property real edge: 42
    readonly property real nameHeight: compact ? 14 : 18
    // What a seat needs below its picture: the part of its name that hangs out, and a gap.
    readonly property real under: nameHeight - 4 + (compact ? 3 : 6)
    // A side's seats stand one step apart, and a little more than half a step in from the far and the near seat; that
    // gap never gets narrower than this share of a seat, which keeps the corner seats clear of the ends' chairs.
    readonly property real endGap: 0.9
    readonly property real farY: seatSize / 2 + 6
    readonly property real nearY: height - seatSize / 2 - nameHeight + 2
    readonly property real step: Math.min((nearY - farY - 2 * endGap * seatSize) / Math.max(1, onRight - 1),
                                          Math.max(seatSize + under, (nearY - farY) / (Math.max(1, onRight) + 0.5)))
    readonly property real seatSize: Math.min(compact ? 44 : 52, (height - nameHeight - 4 - (onRight - 1) * under) / (onRight + 2 * endGap))
    readonly property real firstRow: (farY + nearY) / 2 - step * (onRight - 1) / 2
    // The least height at which the clock and the desk's buttons, two abreast, fit between the far seat and the near
    // one, at the seats' full size. Whatever stands above the desk leaves it this much.
    readonly property real neededHeight: {
        const tall = Math.ceil(presenter.deskButtons.length / 2) * 40
        return 2 * (tall + (compact ? 44 : 52) + nameHeight + 12) + centre.height
    }
    // The desk's corners round off less as its sides fill up.
    readonly property real corner: Math.max(44, Math.min(90, 0.75 * step))
    readonly property var desks: [["#8a5a2e", "#4f2e14", Theme.felt], ["#4a2c15", "#24140a", "#80522c"], ["#d8ad52", "#7d5c1c", "#7a1a32"]]
    readonly property var desk: desks[presenter.settings.desk]

    function sideOf(place: int): int {
        return place <= 0 ? MafiaSeat.NearEnd : place <= onLeft ? MafiaSeat.LeftSide : place === onLeft + 1 ? MafiaSeat.FarEnd : MafiaSeat.RightSide
    }

    function centreOf(place: int): point {
        // The left side counts up from the near end, the right side down from the far end; a short side stands in the
        // middle of the long one.
        const down = (row, rows) => firstRow + step * (row + (onRight - rows) / 2)
        switch (sideOf(place)) {
        case MafiaSeat.NearEnd: return Qt.point(width / 2, nearY)
        case MafiaSeat.FarEnd: return Qt.point(width / 2, farY)
        case MafiaSeat.LeftSide: return Qt.point(edge, down(onLeft - place, onLeft))
        default: return Qt.point(width - edge, down(place - onLeft - 2, onRight))
        }
    }

    // An arrow between two seats of one side runs in front of them, not over their neighbours.
    function arrowEnd(userId: string, otherId: string): point {
        const place = presenter.seats.IndexOf(userId)
        const centre = centreOf(place)
        const alongSide = userId !== otherId && sideOf(place) === sideOf(presenter.seats.IndexOf(otherId))
        return Qt.point(centre.x + (alongSide ? Math.sign(width / 2 - centre.x) * (seatSize / 2 + 14) : 0), centre.y)
    }

    // What the seats take of the desk: their pictures with the names, their marks, and the clock in the middle. The
    // desk's buttons and the names on the arrows look for room among these.
    readonly property var taken: {
        const boxes = [Qt.rect(centre.x, centre.y, centre.width, centre.height)]
        for (let i = 0; i < seatItems.count; ++i) {
            const seat = seatItems.itemAt(i)
            if (seat) boxes.push(seat.faceBox, seat.marksBox)
        }
        return boxes
    }

    // The names on the arrows keep off the desk's buttons too.
    readonly property var takenForLabels: taken.concat([Qt.rect(buttons.x, buttons.y, buttons.width, buttons.height)])

    function crowding(box: rect, boxes: var): real {
        let covered = 0
        for (const other of boxes) {
            covered += Math.max(0, Math.min(box.x + box.width, other.x + other.width) - Math.max(box.x, other.x))
                     * Math.max(0, Math.min(box.y + box.height, other.y + other.height) - Math.max(box.y, other.y))
        }
        return covered
    }

    // Where along an arrow its name covers least: near two thirds of the way if it can, else further along or a little
    // beside it.
    readonly property var labelSpots: {
        const spots = []
        for (const aside of [0, 12, -12, 24, -24])
            for (let share = 0.15; share < 0.86; share += 0.025) spots.push({ share: share, aside: aside })
        return spots.sort((a, b) => Math.abs(a.aside) - Math.abs(b.aside) || Math.abs(a.share - 0.62) - Math.abs(b.share - 0.62))
    }

    function labelPlace(from: point, to: point, size: size): point {
        const span = Math.max(1, Math.hypot(to.x - from.x, to.y - from.y))
        let best = Qt.point(0.62, 0)
        let least = Infinity
        for (const spot of labelSpots) {
            const x = from.x + (to.x - from.x) * spot.share - (to.y - from.y) / span * spot.aside
            const y = from.y + (to.y - from.y) * spot.share + (to.x - from.x) / span * spot.aside
            const covered = crowding(Qt.rect(x - size.width / 2, y - size.height / 2, size.width, size.height), takenForLabels)
            if (covered < least) {
                least = covered
                best = Qt.point(spot.share, spot.aside)
            }
            if (covered === 0) break
        }
        return best
    }

    Plate {
        id: rim
        anchors { fill: parent; leftMargin: board.edge + 4; rightMargin: board.edge + 4; topMargin: board.farY + 4; bottomMargin: board.height - board.nearY + 4 }
        radius: board.corner
        borderColor: "#2a170a"
        thickness: 1.5
        colors: [board.desk[0], board.desk[1]]

        Plate { anchors { fill: parent; margins: 9 } radius: rim.radius - 9; colors: [Qt.darker(board.desk[2], 1.35), Qt.lighter(board.desk[2], 1.08), Qt.darker(board.desk[2], 1.45)] }
        Picture { objectName: "grain"; anchors { fill: parent; margins: 9 } visible: board.presenter.settings.desk === 1; fillMode: Image.Stretch; opacity: 0.5; source: "art/grain.svg" }
        Picture { anchors.centerIn: parent; width: 230; height: width; source: "qrc:/qml/Pelmix/Kit/art/medallion.svg"; opacity: 0.1 }
        Rectangle {
            anchors.fill: parent
            radius: rim.radius
            color: "#050a24"
            opacity: board.presenter.table.dark ? 0.62 : 0
            Behavior on opacity { NumberAnimation { duration: 2000 } }
        }
    }
    // Over the arrows, so that none runs across the clock.
    DeskCentre { id: centre; objectName: "deskCentre"; z: 1; anchors { centerIn: parent; verticalCenterOffset: -10 } width: 170; presenter: board.presenter }
    // Under every seat, so that no chair hides a neighbour's name.
    Repeater {
        model: board.presenter.seats

        SeatChair {
            required property int index

            centre: board.centreOf(index)
            side: board.sideOf(index)
            set: board.presenter.settings.chair
            seatSize: board.seatSize
        }
    }
    // Under the seats, so that no line hides a mark.
    Repeater {
        model: board.presenter.arrows

        ActionArrow {
            required property string fromId
            required property string toId
            required property string label
            required property real hue

            objectName: "arrow:" + fromId + ">" + toId
            from: board.arrowEnd(fromId, toId)
            to: board.arrowEnd(toId, fromId)
            inset: from.x === to.x && from.y !== to.y && from.x !== board.width / 2 ? 0 : board.seatSize / 2 + 4
            // From where it starts, which for one who picks himself lies towards the middle of the desk.
            labelPlace: board.labelPlace(Qt.point(x, y), to, labelSize)
            color: Qt.hsva(hue, 0.6, 1, 1)
            text: label
        }
    }
    Repeater {
        id: seatItems
        model: board.presenter.seats

        MafiaSeat {
            required property int index
            readonly property point centre: board.centreOf(index)

            presenter: board.presenter
            side: board.sideOf(index)
            compact: board.compact
            nameHeight: board.nameHeight
            width: board.seatSize
            x: centre.x - width / 2
            y: centre.y - width / 2
        }
    }
    // The buttons stand between the clock and the near seat, in one column while they fit, so that they keep clear of
    // the side seats' marks. Else in two columns, between the rows of marks. Near the near seat they may grow narrower
    // or lower before they go up the desk; where there is no room at all, they stand where they cover least.
    Grid {
        id: buttons
        readonly property int count: board.presenter.deskButtons.length
        readonly property real lowest: board.nearY - board.seatSize / 2 - 18
        readonly property real highest: centre.y + centre.height + 6
        readonly property var place: {
            const shapes = [[1, 106, 40], [1, 94, 40], [2, 106, 40], [2, 98, 40], [2, 92, 40], [2, 106, 34], [2, 92, 34]]
            let best = { columns: 1, width: 106, height: 40, bottom: lowest, covered: Infinity }
            for (const [low, high] of [[lowest, lowest - 48], [lowest - 52, highest]]) {
                for (const [columns, width, height] of shapes) {
                    const tall = Math.ceil(count / columns) * height
                    for (let bottom = low; bottom >= high && bottom - tall >= highest; bottom -= 4) {
                        const covered = board.crowding(Qt.rect((board.width - columns * width) / 2, bottom - tall, columns * width, tall), board.taken)
                        if (covered < best.covered) best = { columns: columns, width: width, height: height, bottom: bottom, covered: covered }
                        if (covered === 0) return best
                    }
                }
            }
            // Nowhere between the clock and the near seat is there room: the shape that covers least, at the near seat.
            for (const [columns, width, height] of shapes) {
                const tall = Math.ceil(count / columns) * height
                const covered = board.crowding(Qt.rect((board.width - columns * width) / 2, lowest - tall, columns * width, tall), board.taken)
                if (covered < best.covered) best = { columns: columns, width: width, height: height, bottom: lowest, covered: covered }
            }
            return best
        }
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: board.height - place.bottom }
        columns: place.columns
        layoutDirection: Qt.RightToLeft

        Repeater {
            model: board.presenter.deskButtons

            DeskButton { width: buttons.place.width; height: buttons.place.height; onClicked: board.presenter.Press(modelData.name, modelData.player.userId) }
        }
    }
}
