// The chair of a seat, turned to face the desk. Its cushion, where the picture sits, lies a little nearer the desk
// than the middle of the drawing.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Picture {
    id: chair

    // Where the seat's picture has its middle.
    property point centre
    property int side
    property int set
    property real seatSize
    readonly property real shift: seatSize * 0.094

    x: centre.x - width / 2 + (side === MafiaSeat.LeftSide ? -shift : side === MafiaSeat.RightSide ? shift : 0)
    y: centre.y - height / 2 + (side === MafiaSeat.NearEnd ? shift : side === MafiaSeat.FarEnd ? -shift : 0)
    width: seatSize * 1.5
    height: width
    rotation: side * 90
    source: "art/chair" + set + ".svg"
}
