// A team's castle at (0, 0): two towers and a gate in stone, flying its team's flag. It falls when `fallen` is set.
import QtQuick

Item {
    id: castle

    property int team: 0
    property bool fallen: false
    readonly property color flag: team === 0 ? "#3f86e8" : "#e0483c"

    Item {
        id: walls
        transformOrigin: Item.Bottom
        Rectangle { x: -34; y: -4; width: 68; height: 8; radius: 4; color: "#55000000" }
        Rectangle { x: -26; y: -44; width: 52; height: 44; color: "#8c8577"; border.color: "#5f5a50"; border.width: 2 }
        Repeater {
            model: 5
            Rectangle { required property int index; x: -26 + index * 11; y: -50; width: 8; height: 7; color: "#8c8577" }
        }
        Rectangle { x: -34; y: -62; width: 16; height: 62; color: "#9a9384"; border.color: "#5f5a50"; border.width: 2 }
        Rectangle { x: 18; y: -62; width: 16; height: 62; color: "#9a9384"; border.color: "#5f5a50"; border.width: 2 }
        Rectangle { x: -36; y: -68; width: 20; height: 7; color: castle.flag }
        Rectangle { x: 16; y: -68; width: 20; height: 7; color: castle.flag }
        Rectangle { x: -8; y: -22; width: 16; height: 22; radius: 8; color: "#3a2a1c" }
        Rectangle { x: -1; y: -88; width: 2; height: 38; color: "#3a2a1c" }
        Rectangle {
            x: 1; y: -88; width: 18; height: 11; color: castle.flag
            SequentialAnimation on width {
                running: !castle.fallen && castle.visible
                loops: Animation.Infinite
                NumberAnimation { from: 18; to: 14; duration: 700 }
                NumberAnimation { from: 14; to: 18; duration: 700 }
            }
        }
    }
    states: State {
        name: "fallen"
        when: castle.fallen
        PropertyChanges { target: walls; rotation: castle.team === 0 ? -12 : 12; y: 30; opacity: 0.35 }
    }
    transitions: Transition {
        to: "fallen"
        NumberAnimation { properties: "rotation,y,opacity"; duration: 1800; easing.type: Easing.InQuad }
    }
}
