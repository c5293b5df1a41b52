// One domino drawn with its pips: `first` on one half and `second` on the other; "back" shows it face down.
import QtQuick

Item {
    id: tile

    property string first: ""
    property string second: ""
    property bool faceDown: false
    property bool across: true  // the halves side by side
    property bool dimmed: false
    // Pips of 0 to 6 on a three by three grid.
    readonly property var layouts: [[], [4], [0, 8], [0, 4, 8], [0, 2, 6, 8], [0, 2, 4, 6, 8], [0, 2, 3, 5, 6, 8]]

    component Half: Item {
        id: half
        property int pips: 0
        Repeater {
            model: tile.layouts[Math.max(0, Math.min(6, half.pips))]
            Rectangle {
                required property int modelData
                readonly property real insetX: half.width * 0.14
                readonly property real insetY: half.height * 0.14
                readonly property real stepX: (half.width - 2 * insetX) / 3
                readonly property real stepY: (half.height - 2 * insetY) / 3
                width: Math.min(stepX, stepY) * 0.72
                height: width
                radius: width / 2
                color: "#1E2230"
                x: insetX + (modelData % 3 + 0.5) * stepX - width / 2
                y: insetY + (Math.floor(modelData / 3) + 0.5) * stepY - height / 2
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: Math.min(width, height) * 0.16
        color: tile.faceDown ? "#24406A" : (tile.dimmed ? "#A9A9A9" : "#FBF7EE")
        border.width: 1.5
        border.color: tile.faceDown ? "#E3B458" : "#8C7A5A"
        Rectangle {
            visible: !tile.faceDown
            color: "#8C7A5A"
            width: tile.across ? 1.5 : parent.width * 0.7
            height: tile.across ? parent.height * 0.7 : 1.5
            anchors.centerIn: parent
        }
        Rectangle {
            visible: tile.faceDown
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height) * 0.4
            height: width
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: "#E3B458"
        }
    }
    Half {
        visible: !tile.faceDown
        width: tile.across ? tile.width / 2 : tile.width
        height: tile.across ? tile.height : tile.height / 2
        pips: Number(tile.first)
    }
    Half {
        visible: !tile.faceDown
        x: tile.across ? tile.width / 2 : 0
        y: tile.across ? 0 : tile.height / 2
        width: tile.across ? tile.width / 2 : tile.width
        height: tile.across ? tile.height : tile.height / 2
        pips: Number(tile.second)
    }
}
