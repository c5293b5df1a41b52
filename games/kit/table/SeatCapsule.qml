// The seats round a table's felt, the first at the bottom and the others anticlockwise. Upright the capsule stands;
// on a table wider than tall it lies, and the seats at its ends sit at the felt's sides.
import QtQuick
import Pelmix.Ui

CapsuleLayout {
    // Between the centres of opposite seats.
    readonly property real down: height - 82
    readonly property real across: width - 88
    readonly property bool lying: across > down

    orientation: lying ? CapsuleLayout.Horizontal : CapsuleLayout.Vertical
    capsuleWidth: Math.min(across, down)
    // Lying, the end seats keep their names' width from the table's edge.
    bodyLength: lying ? Math.max(0, across - 40 - down) : down - across
    // Lying, the outline is the standing one turned over: a quarter on, and walked the other way, it starts at the
    // bottom and goes the same way round.
    spacingMultiplier: lying ? 1 : -1
    rotationOffset: lying ? 0.25 : 0
}
