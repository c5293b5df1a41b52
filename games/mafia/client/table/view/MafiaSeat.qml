// One seat: chair, picture, number and name, with its marks on the desk's side. The item itself is the picture's square.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Item {
    id: seat

    enum Side { Near, Left, Far, Right }

    required property MafiaTable presenter
    required property var info
    property int side
    // A crowded table has no room for names.
    property bool compact: false
    readonly property bool atEnd: side === MafiaSeat.Near || side === MafiaSeat.Far

    objectName: "seat:" + info.userId
    height: width

    Picture {
        anchors.centerIn: parent
        width: seat.width * 1.36
        height: width
        rotation: seat.side * 90
        source: "art/chair" + seat.presenter.settings.chair + ".svg"
    }
    SeatFace { width: seat.width; info: seat.info; asleep: seat.presenter.table.dark }
    TimeRing { anchors.centerIn: parent; width: seat.width + 12; color: Theme.success; share: seat.info.hasFloor ? seat.presenter.timeLeft : 0 }
    TapArea { objectName: "tap"; anchors { fill: parent; margins: -5 } onClicked: seat.presenter.TapSeat(seat.info.userId) }
    MafiaMicAnimation { objectName: "speaking"; x: seat.side === MafiaSeat.Right ? -5 : seat.width - 14; y: -5; visible: seat.info.speaking }
    TapArea {
        objectName: "name"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.bottom; topMargin: -4 }
        visible: !seat.compact
        width: Math.min(72, Math.max(46, name.implicitWidth + 12))
        height: 18
        onClicked: seat.presenter.OpenProfileViewer(seat.info.userId)

        Rectangle { anchors.fill: parent; radius: 9; color: seat.info.hasFloor ? Theme.success : Theme.ground; border.color: Theme.line }
        Label {
            id: name
            anchors { fill: parent; leftMargin: 4; rightMargin: 4 }
            text: seat.info.name
            size: 11
            bold: true
            centered: true
            color: seat.info.hasFloor ? Theme.ground : seat.info.dead ? Theme.faint : Theme.text
        }
    }
    TapArea {
        objectName: "number"
        x: seat.side === MafiaSeat.Right ? seat.width - (seat.compact ? 4 : 12) : (seat.compact ? -16 : -8)
        y: seat.compact ? (seat.height - height) / 2 : -5
        width: 20
        height: 20
        onClicked: seat.presenter.OpenProfileViewer(seat.info.userId)

        Rectangle { anchors.fill: parent; radius: 10; color: Theme.ground; border.color: Theme.gold }
        Label { anchors.centerIn: parent; text: seat.info.number; digits: true; size: 11; bold: true; color: Theme.goldLight }
    }
    SeatMarks {
        presenter: seat.presenter
        info: seat.info
        width: seat.atEnd ? 112 : 90
        x: seat.side === MafiaSeat.Right ? -width - 9 : seat.width + (seat.atEnd ? 14 : 9)
        y: (seat.height - height) / 2
        layoutDirection: seat.side === MafiaSeat.Right ? Qt.RightToLeft : Qt.LeftToRight
    }
}
