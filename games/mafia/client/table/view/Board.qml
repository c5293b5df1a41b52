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
    readonly property bool compact: count > 18
    readonly property real columnTop: compact ? 46 : 62
    readonly property real columnHeight: height - 2 * columnTop - 10
    readonly property real seatSize: Math.min(52, columnHeight / Math.max(1, onRight) - (compact ? 10 : 22))
    readonly property real edge: 42
    readonly property var desks: [["#8a5a2e", "#4f2e14", Theme.felt], ["#3a2412", "#1f1209", "#84542b"], ["#c9a24a", "#7d5c1c", "#6e1c30"]]
    readonly property var desk: desks[presenter.settings.desk]

    function sideOf(place: int): int {
        return place <= 0 ? MafiaSeat.Near : place <= onLeft ? MafiaSeat.Left : place === onLeft + 1 ? MafiaSeat.Far : MafiaSeat.Right
    }

    function centreOf(place: int): point {
        const down = (row, rows) => columnTop + columnHeight * (row + 0.5) / Math.max(1, rows)
        switch (sideOf(place)) {
        case MafiaSeat.Near: return Qt.point(width / 2, height - 44)
        case MafiaSeat.Far: return Qt.point(width / 2, 32)
        case MafiaSeat.Left: return Qt.point(edge, down(onLeft - place, onLeft))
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
        anchors { fill: parent; leftMargin: board.edge + 4; rightMargin: board.edge + 4; topMargin: 36; bottomMargin: 48 }
        radius: board.count > 12 ? 44 : 90
        borderColor: "#2a170a"
        thickness: 1.5
        colors: [board.desk[0], board.desk[1]]

        Plate { anchors { fill: parent; margins: 9 } radius: rim.radius - 9; colors: [Qt.darker(board.desk[2], 1.35), Qt.lighter(board.desk[2], 1.08), Qt.darker(board.desk[2], 1.45)] }
        Picture { anchors.centerIn: parent; width: 230; height: width; source: "qrc:/qml/Pelmix/Kit/art/medallion.svg"; opacity: 0.1 }
        Rectangle {
            anchors.fill: parent
            radius: rim.radius
            color: "#050a24"
            opacity: board.presenter.table.dark ? 0.62 : 0
            Behavior on opacity { NumberAnimation { duration: 2000 } }
        }
    }
    DeskCentre { anchors { centerIn: parent; verticalCenterOffset: -10 } width: 150; presenter: board.presenter }
    Repeater {
        model: board.presenter.seats

        MafiaSeat {
            required property int index
            readonly property point centre: board.centreOf(index)

            presenter: board.presenter
            side: board.sideOf(index)
            compact: board.compact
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
    Column {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 84 }

        Repeater {
            model: board.presenter.deskButtons

            DeskButton { width: 106; onClicked: board.presenter.Press(modelData.name) }
        }
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 82
        width: board.width - 164
        spacing: 6

        Repeater { model: board.presenter.banners; DeskBanner { onClicked: board.presenter.CloseBanner(Number(key)) } }
    }
}
