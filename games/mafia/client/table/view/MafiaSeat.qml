// One seat: picture, number and name, with its marks on the desk's side. The item itself is the picture's square.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Item {
    id: seat

    // Not "Left" and "Right", which an Item already has (as transform origins), and which would win.
    enum Side { NearEnd, LeftSide, FarEnd, RightSide }

    required property MafiaTable presenter
    // The row of the seat's list (table_rows.h); the picture and the marks read them from the seat itself.
    required property string userId
    required property string name
    required property int number
    required property bool dead
    required property bool hasFloor
    required property bool speaking
    required property bool next
    required property bool pickable
    required property int votes
    required property var badges
    required property string marker
    required property string colorMark
    required property bool shot
    required property string reaction
    required property int emblem
    required property int roleTag
    required property bool grantable
    required property int handshake
    property int side
    // A crowded table draws the name, the number and the marks smaller.
    property bool compact: false
    property real nameHeight: 18
    readonly property bool atEnd: side === MafiaSeat.NearEnd || side === MafiaSeat.FarEnd

    // What the seat covers of the desk, in the board's frame: its picture with the name, and its marks.
    readonly property rect faceBox: Qt.rect(x + Math.min(0, nameTag.x), y - 6, Math.max(width, nameTag.width), height + nameHeight + 2)
    readonly property rect marksBox: Qt.rect(x + marks.x + (side === MafiaSeat.RightSide ? marks.width - marks.implicitWidth : 0),
                                             y + marks.y, marks.implicitWidth, marks.implicitHeight)

    objectName: "seat:" + userId
    height: width

    SeatFace { width: seat.width; info: seat; asleep: seat.presenter.table.dark }
    TimeRing { anchors.centerIn: parent; width: seat.width + 12; color: Theme.success; share: seat.hasFloor ? seat.presenter.timeLeft : 0 }
    TapArea { objectName: "tap"; anchors { fill: parent; margins: -5 } onClicked: seat.presenter.TapSeat(seat.userId) }
    MafiaMicAnimation { objectName: "speaking"; x: seat.side === MafiaSeat.RightSide ? -5 : seat.width - 14; y: -5; visible: seat.speaking }
    TapArea {
        id: nameTag
        objectName: "name"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.bottom; topMargin: -4 }
        width: Math.min(seat.compact ? 66 : 72, Math.max(seat.compact ? 34 : 46, name.implicitWidth + (seat.compact ? 8 : 12)))
        height: seat.nameHeight
        onClicked: seat.presenter.OpenProfileViewer(seat.userId)

        Rectangle { anchors.fill: parent; radius: height / 2; color: seat.hasFloor ? Theme.success : Theme.ground; border.color: Theme.line }
        Label {
            id: name
            objectName: "text"
            anchors { fill: parent; leftMargin: seat.compact ? 3 : 4; rightMargin: seat.compact ? 3 : 4 }
            text: seat.name
            size: seat.compact ? 10 : 11
            bold: true
            centered: true
            color: seat.hasFloor ? Theme.ground : seat.dead ? Theme.faint : Theme.text
        }
    }
    // On a crowded side the number stands beside the picture, clear of the name above it.
    TapArea {
        objectName: "number"
        readonly property bool beside: seat.compact && !seat.atEnd
        readonly property real overhang: beside ? width - 4 : width / 2 - 2
        x: seat.side === MafiaSeat.RightSide ? seat.width - width + overhang : -overhang
        y: beside ? (seat.height - height) / 2 : -5
        width: seat.compact ? 17 : 20
        height: width
        onClicked: seat.presenter.OpenProfileViewer(seat.userId)

        Rectangle { anchors.fill: parent; radius: width / 2; color: Theme.ground; border.color: Theme.gold }
        Label { anchors.centerIn: parent; text: seat.number; digits: true; size: seat.compact ? 10 : 11; bold: true; color: Theme.goldLight }
    }
    SeatMarks {
        id: marks
        objectName: "marks"
        presenter: seat.presenter
        info: seat
        badgeSize: seat.compact ? 17 : 21
        // A crowded side keeps its marks narrow, yet wide enough for a role's name in one row and four badges in the next.
        width: seat.atEnd ? 96 : seat.compact ? 4 * badgeSize + 3 * spacing : 90
        x: seat.side === MafiaSeat.RightSide ? -width - (seat.compact ? 6 : 9) : seat.width + (seat.atEnd ? 14 : seat.compact ? 6 : 9)
        y: (seat.height - Math.min(height, seat.atEnd ? height : 2 * badgeSize + spacing)) / 2
        layoutDirection: seat.side === MafiaSeat.RightSide ? Qt.RightToLeft : Qt.LeftToRight
    }
}
