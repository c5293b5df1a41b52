// A worker at (0, 0): he walks with his sack on his back, or digs beside the lane with it on the ground.
import QtQuick

Item {
    id: worker

    property int team: 0
    property int facing: 1
    property bool working: false
    property bool dead: false
    property real health: 1
    readonly property color teamColour: team === 0 ? "#3f86e8" : "#e0483c"

    Rectangle { x: -7; y: -2; width: 14; height: 4; radius: 2; color: "#55000000" }
    Item {
        transform: [Scale { xScale: worker.facing }, Rotation { angle: worker.dead ? -90 : 0; Behavior on angle { NumberAnimation { duration: 500 } } }]
        opacity: worker.dead ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 2500 } }
        Rectangle { x: -2.5; y: -6; width: 2; height: 6; color: "#2b2f3a" }
        Rectangle { x: 0.5; y: -6; width: 2; height: 6; color: "#2b2f3a" }
        Rectangle { x: -3.5; y: -14; width: 7; height: 9; radius: 2; color: worker.teamColour }
        Rectangle { x: -3; y: -19; width: 6; height: 6; radius: 3; color: "#f0c9a0" }
        Rectangle { x: -3.5; y: -20; width: 7; height: 2.5; radius: 1; color: "#e0b21d" }
        // The sack: on his back, or set down beside him.
        Rectangle {
            x: worker.working ? 5 : -8; y: worker.working ? -5 : -15
            width: 6; height: 6; radius: 3; color: "#b08a55"
        }
        // The pick, which rises and falls at work.
        Rectangle {
            id: pick
            visible: worker.working
            x: 3; y: -12; width: 1.5; height: 9; color: "#6b4a2b"
            transformOrigin: Item.Top
            SequentialAnimation on rotation {
                running: worker.working && !worker.dead && worker.visible
                loops: Animation.Infinite
                NumberAnimation { from: -60; to: 20; duration: 300 }
                NumberAnimation { from: 20; to: -60; duration: 500 }
            }
        }
    }
    Rectangle {
        visible: !worker.dead && worker.health < 0.999
        x: -8; y: -26; width: 16; height: 3; radius: 1.5; color: "#80000000"
        Rectangle { width: parent.width * worker.health; height: parent.height; radius: 1.5; color: "#5fd36a" }
    }
}
