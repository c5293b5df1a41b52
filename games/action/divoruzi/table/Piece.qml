// A potion, a trap, or a point attack where it strikes, drawn at (0, 0) on the lane.
import QtQuick

Item {
    id: piece

    property string kind: "health"
    property bool leaving: false
    property bool mine: true
    readonly property bool potion: kind === "health" || kind === "rage" || kind === "ice"
    readonly property color potionColour: kind === "health" ? "#48cf82" : kind === "rage" ? "#f0566a" : "#7fd6ff"

    // A potion grows in and shrinks away, and lights the lane around it.
    Item {
        visible: piece.potion
        scale: piece.leaving ? 0.1 : 1
        Behavior on scale { NumberAnimation { duration: 700; easing.type: Easing.InBack } }
        Component.onCompleted: grow.start()
        NumberAnimation { id: grow; target: parent; property: "scale"; from: 0.1; to: 1; duration: 600; easing.type: Easing.OutBack }
        Rectangle { x: -20; y: -7; width: 40; height: 14; radius: 7; color: piece.potionColour; opacity: 0.3 }
        Rectangle { x: -5; y: -18; width: 10; height: 12; radius: 5; color: piece.potionColour; border.color: "white"; border.width: 1 }
        Rectangle { x: -2; y: -22; width: 4; height: 5; color: "#d9d2c0" }
    }

    // A trap: spikes on a plate, which snap up when it springs.
    Item {
        visible: piece.kind === "trap" || piece.kind === "sprung"
        opacity: piece.leaving ? 0 : 1
        y: piece.leaving ? 6 : 0
        Behavior on y { NumberAnimation { duration: 1000 } }
        Behavior on opacity { NumberAnimation { duration: 1000 } }
        Rectangle { x: -9; y: -3; width: 18; height: 6; radius: 3; color: "#4a3b2a"; border.color: piece.mine ? "#ffd777" : "#e0483c"; border.width: 1 }
        Repeater {
            model: 4
            Rectangle {
                required property int index
                x: -7 + index * 4; y: piece.kind === "sprung" ? -10 : -4
                width: 2; height: piece.kind === "sprung" ? 9 : 3
                color: "#c9ced8"
                Behavior on height { NumberAnimation { duration: 120 } }
            }
        }
    }

    // Arrows rain down on the spot, or a fireball falls and bursts there.
    Item {
        visible: piece.kind === "arrows"
        Repeater {
            model: 7
            Rectangle {
                required property int index
                x: -16 + index * 5; width: 1.5; height: 10; color: "#d9d2c0"; rotation: 15
                SequentialAnimation on y {
                    running: piece.kind === "arrows" && piece.visible && !piece.leaving
                    loops: 2
                    PauseAnimation { duration: index * 40 }
                    NumberAnimation { from: -90; to: -8; duration: 380; easing.type: Easing.InQuad }
                }
            }
        }
        Rectangle { x: -18; y: -4; width: 36; height: 8; radius: 4; color: "#40ffffff"; visible: piece.leaving }
    }
    Item {
        visible: piece.kind === "fireball"
        Rectangle {
            id: ball
            objectName: "fireball"
            x: -8; width: 16; height: 16; radius: 8; color: "#ff8a3d"; border.color: "#ffd777"; border.width: 2
            y: piece.leaving ? -8 : -120
            Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.InQuad } }
            // It falls only until it bursts: a card shows the burst, with the ball in it.
            NumberAnimation on y { running: piece.kind === "fireball" && piece.visible && !piece.leaving; from: -160; to: -50; duration: 1000 }
        }
        Rectangle {
            visible: piece.leaving
            x: -26; y: -13; width: 52; height: 26; radius: 13; color: "#ff6a2d"
            opacity: 0.6
            SequentialAnimation on scale {
                running: piece.leaving && piece.visible
                NumberAnimation { from: 0.3; to: 1.2; duration: 400 }
                NumberAnimation { from: 1.2; to: 0.9; duration: 600 }
            }
        }
    }
}
