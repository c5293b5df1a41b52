// Where the app's timed notices stand at a table whose seats sit round its trick (`SeatCapsule`): in the band between
// the viewer's place in the trick and his seat, which covers no card of the trick, no seat and not the hand.
import QtQuick
import Pelmix.Ui

NoticeSpot {
    // The viewer's place in the trick, an item of the table that holds the trick and the seats.
    required property Item ownPlace
    required property Item table
    // The viewer's seat at the bottom of the capsule: a seat's height from the table's foot.
    readonly property real seatTop: table.height - 82

    width: table.width
    y: ownPlace ? ownPlace.y + ownPlace.height + 2 : seatTop - 60
    height: Math.max(0, seatTop - y)
}
