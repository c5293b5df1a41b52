// A band of slanted stripes that scrolls sideways, two of its tiles a second: the loadout's header rule.
import QtQuick

Item {
    id: band

    property color tint: "#e0b040"
    // One tile of the pattern, which repeats along the band.
    property real tileWidth: 16
    clip: true

    Row {
        id: tiles
        height: band.height
        // One tile more than the band holds, so that the scroll never shows a gap.
        Repeater {
            model: Math.ceil(band.width / band.tileWidth) + 1
            Canvas {
                width: band.tileWidth
                height: band.height
                onPaint: {
                    const context = getContext("2d");
                    context.clearRect(0, 0, width, height);
                    context.fillStyle = band.tint;
                    context.beginPath();
                    context.moveTo(width * 0.25, height);
                    context.lineTo(width * 0.5, 0);
                    context.lineTo(width, 0);
                    context.lineTo(width * 0.75, height);
                    context.closePath();
                    context.fill();
                }
            }
        }
        NumberAnimation on x {
            from: 0
            to: -band.tileWidth
            // Two tiles a second.
            duration: 500
            loops: Animation.Infinite
            running: band.visible
        }
    }
}
