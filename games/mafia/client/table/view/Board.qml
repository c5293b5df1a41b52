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
    // A small table keeps its sides in from the ends; a large one lets them run from the far seat to the near one.
    readonly property bool crowded: count > 12
    readonly property real edge: 42
    readonly property real nameHeight: compact ? 14 : 18
    // What a seat needs below its picture: the part of its name that hangs out, and a gap.
    readonly property real under: nameHeight - 4 + (compact ? 3 : 6)
    // How far the first and the last seat of a side stand from the far and the near seat, in seats.
    readonly property real endGap: 0.9
    readonly property real seatSize: crowded
        ? Math.min(compact ? 44 : 52, (height - nameHeight - 4 - (onRight - 1) * under) / (onRight + 2 * endGap))
        : Math.min(52, (height - 134) / Math.max(1, onRight) - 22)
    readonly property real farY: crowded ? seatSize / 2 + 6 : 32
    readonly property real nearY: crowded ? height - seatSize / 2 - nameHeight + 2 : height - 44
    readonly property real firstRow: farY + endGap * seatSize
    readonly property real lastRow: nearY - endGap * seatSize
    readonly property var desks: [["#8a5a2e", "#4f2e14", Theme.felt], ["#4a2c15", "#24140a", "#80522c"], ["#d8ad52", "#7d5c1c", "#7a1a32"]]
    readonly property var desk: desks[presenter.settings.desk]

    function sideOf(place: int): int {
        return place <= 0 ? MafiaSeat.NearEnd : place <= onLeft ? MafiaSeat.LeftSide : place === onLeft + 1 ? MafiaSeat.FarEnd : MafiaSeat.RightSide
    }

    function centreOf(place: int): point {
        const down = (row, rows) => !crowded ? 62 + (height - 134) * (row + 0.5) / Math.max(1, rows)
                                  : rows < 2 ? (firstRow + lastRow) / 2 : firstRow + (lastRow - firstRow) * row / (rows - 1)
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

    Plate {
        id: rim
        anchors { fill: parent; leftMargin: board.edge + 4; rightMargin: board.edge + 4; topMargin: board.farY + 4; bottomMargin: board.height - board.nearY + 4 }
        radius: board.crowded ? 44 : 90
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
    DeskCentre { anchors { centerIn: parent; verticalCenterOffset: -10 } width: 170; presenter: board.presenter }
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
    Repeater {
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
    Repeater {
        model: board.presenter.arrows

        ActionArrow {
            required property var info

            objectName: "arrow:" + info.from + ">" + info.to
            from: board.arrowEnd(info.from, info.to)
            to: board.arrowEnd(info.to, info.from)
            inset: from.x === to.x && from.y !== to.y && from.x !== board.width / 2 ? 0 : board.seatSize / 2 + 4
            color: Qt.hsva(info.hue, 0.6, 1, 1)
            text: info.text
        }
    }
    Grid {
        readonly property int count: board.presenter.deskButtons.length
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: board.height - board.nearY + board.seatSize / 2 + 18 }
        columns: count > 3 ? 2 : 1
        layoutDirection: Qt.RightToLeft

        Repeater {
            model: board.presenter.deskButtons

            DeskButton { width: 106; onClicked: board.presenter.Press(modelData.name) }
        }
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: board.farY + board.seatSize / 2 + 26
        width: board.width - 164
        spacing: 6

        Repeater { model: board.presenter.banners; DeskBanner { onClicked: board.presenter.CloseBanner(Number(key)) } }
    }
}
