// The seats: a few around a felt table, many in rows on it.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Item {
    id: area

    required property RoomManager presenter
    readonly property int count: presenter.seats.count
    readonly property bool around: count <= 6
    // A room of many seats, such as the quiz's twenty, takes five to a row and smaller chairs, so that more of it
    // stands above the footer on a phone.
    readonly property bool many: count > 12
    readonly property int columns: many ? 5 : 4
    // The height that the room leaves the seats. A round table shrinks to it, with smaller chairs, down to the least
    // in which no chair covers the next one: on a short phone it then stands whole between the summary and the strip
    // of those who stand about.
    property real fit: 368
    readonly property real roundHeight: Math.max(count > 4 ? 280 : 230, Math.min(368, fit))
    readonly property int chairSize: roundHeight >= 368 ? 64 : roundHeight >= 320 ? 56 : 46
    readonly property real feltSize: Math.min(266, roundHeight - 102)
    readonly property real seatWidth: around ? 104 : (width - 16) / columns
    // Many rows shrink to the height that the room leaves them: smaller chairs, and below a row of 78 the name alone
    // under each, so that the last row stands whole above the strip of those who stand about.
    readonly property int rows: Math.ceil(count / columns)
    readonly property real rowFit: (fit - 24) / Math.max(1, rows)
    readonly property bool compactRows: many && rowFit < 78
    readonly property int rowChair: Math.max(30, Math.min(46, Math.floor(rowFit - (compactRows ? 28 : 42))))
    readonly property real seatHeight: around ? chairSize + 44 : many ? rowChair + (compactRows ? 28 : 42) : 104

    // Seat 0 is at the bottom and the others follow anticlockwise, as play does; rows start at the reading edge.
    function placeOf(seat: int): point {
        if (!around)
            return Qt.point(width - 8 - (seat % columns + 1) * seatWidth, 18 + Math.floor(seat / columns) * seatHeight)
        const angle = 2 * Math.PI * seat / Math.max(1, count)
        return Qt.point((width - seatWidth) / 2 * (1 + Math.sin(angle)), (height - seatHeight - 8) / 2 * (1 + Math.cos(angle)) + 8)
    }

    height: around ? roundHeight : rows * seatHeight + 24

    Rectangle {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: area.around ? -14 : 0
        width: area.around ? area.feltSize : area.width
        height: area.around ? width : area.height
        radius: area.around ? width / 2 : 26
        border { color: Qt.darker(Theme.goldDeep, 1.9); width: area.around ? 7 : 3 }
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.felt }
            GradientStop { position: 1; color: Theme.feltDeep }
        }

        Rectangle {
            anchors.centerIn: parent
            visible: area.around
            width: Math.round(area.feltSize * 0.39)
            height: width
            radius: width / 2
            color: Theme.alpha(Theme.feltDeep, 0.55)
            border.color: Theme.alpha(Theme.gold, 0.35)

            Picture { anchors.centerIn: parent; width: Math.round(parent.width * 0.56); height: width; source: area.presenter.icon }
        }
    }
    Repeater {
        model: area.presenter.seats

        RoomSeat {
            required property int index
            readonly property point place: area.placeOf(index)

            objectName: "seat" + index
            x: place.x
            y: place.y
            width: area.seatWidth
            size: area.around ? area.chairSize : area.many ? area.rowChair : 56
            compact: area.compactRows
            isMe: userId === area.presenter.myUserId
            offersRobot: area.presenter.canAddRobot
            onClicked: userId ? area.presenter.moderation.OnClickProfile(userId) : area.presenter.actions.SetJa(index)
        }
    }
}
