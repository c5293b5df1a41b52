// One unit drawn standing on its feet at (0, 0): a figure of its kind in its team's colour that walks, strikes, stands,
// cheers and falls as `mode` says; `strikes` counts its blows, each of which swings its weapon.
import QtQuick

Item {
    id: figure

    property int kind: 11
    property int team: 0
    property int facing: 1
    property string mode: "walk"
    property int strikes: 0
    property real health: 1
    property string tint: ""
    property bool air: kind === 18 || kind === 19
    property bool picked: false
    property bool moving: true
    property bool shoots: false
    property real shotX: 0
    property real shotY: 0
    readonly property color teamColour: team === 0 ? "#3f86e8" : "#e0483c"
    readonly property bool beast: kind === 15 || kind === 17
    readonly property real bulk: kind === 12 ? 1.45 : kind === 13 ? 0.85 : kind === 15 ? 1.15 : 1
    readonly property bool walking: mode === "walk" && moving

    width: 0
    height: 0

    // The shadow and, under a potion, its glow.
    Rectangle {
        x: -12 * figure.bulk; y: -3; width: 24 * figure.bulk; height: 6; radius: 3
        color: figure.tint !== "" ? figure.tint : "#55000000"
        opacity: figure.tint !== "" ? 0.85 : 1
        border.width: figure.picked ? 2 : 0
        border.color: "#ffe27a"
    }

    Item {
        id: body
        y: figure.air ? -18 : 0
        scale: figure.bulk
        transformOrigin: Item.Bottom
        transform: [
            Scale { xScale: figure.facing; origin.x: 0 },
            Rotation { id: fall; origin.x: 0; origin.y: 0; angle: 0 }
        ]

        Item {
            id: bob
            SequentialAnimation on y {
                running: figure.walking && figure.visible
                loops: Animation.Infinite
                NumberAnimation { from: 0; to: -2; duration: 180 }
                NumberAnimation { from: -2; to: 0; duration: 180 }
            }
            SequentialAnimation on y {
                running: figure.mode === "cheer" && figure.visible
                loops: Animation.Infinite
                NumberAnimation { from: 0; to: -9; duration: 220; easing.type: Easing.OutQuad }
                NumberAnimation { from: -9; to: 0; duration: 220; easing.type: Easing.InQuad }
            }

            // Legs, or four paws, or wings, or wheels.
            Repeater {
                model: figure.air ? 0 : figure.kind === 20 ? 0 : figure.beast ? 4 : 2
                Rectangle {
                    required property int index
                    x: figure.beast ? -11 + index * 6 : -4 + index * 4
                    y: -9
                    width: 3; height: 9; radius: 1
                    color: figure.beast ? (figure.kind === 15 ? "#5b3a22" : "#6f737a") : "#2b2f3a"
                    transformOrigin: Item.Top
                    rotation: figure.walking ? ((index % 2 === 0 ? 1 : -1) * swing.value) : 0
                }
            }
            QtObject { id: swing; property real value: 0 }
            SequentialAnimation {
                running: figure.walking && figure.visible
                loops: Animation.Infinite
                NumberAnimation { target: swing; property: "value"; from: -22; to: 22; duration: 360 }
                NumberAnimation { target: swing; property: "value"; from: 22; to: -22; duration: 360 }
            }

            // A beast's body: the bear, or the wolf under its rider.
            Rectangle {
                visible: figure.beast
                x: -13; y: -17; width: 26; height: 10; radius: 5
                color: figure.kind === 15 ? "#7a4e2d" : "#8b9099"
                Rectangle { x: 20; y: -4; width: 9; height: 8; radius: 4; color: parent.color }
                Rectangle { x: 26; y: -1; width: 3; height: 3; radius: 1.5; color: "#111" }
            }

            // The cannon: a barrel on a wheel.
            Item {
                visible: figure.kind === 20
                Rectangle { x: -6; y: -20; width: 24; height: 7; radius: 3; color: "#3b3b42"; rotation: -14; transformOrigin: Item.Left }
                Rectangle { x: -10; y: -13; width: 13; height: 13; radius: 6.5; color: "#6b4a2b"; border.color: "#2c1d10"; border.width: 2 }
                Rectangle { x: 8; y: -12; width: 6; height: 12; color: figure.teamColour }
            }

            // Wings beat while a dragon flies.
            Repeater {
                model: figure.air ? 2 : 0
                Rectangle {
                    required property int index
                    x: -4; y: -22
                    width: 18; height: 6; radius: 3
                    color: figure.kind === 18 ? "#b8342a" : "#2e2a36"
                    transformOrigin: Item.Left
                    rotation: (index === 0 ? -1 : 1) * (30 + flap.value)
                }
            }
            QtObject { id: flap; property real value: 0 }
            SequentialAnimation {
                running: figure.air && figure.mode !== "die" && figure.visible
                loops: Animation.Infinite
                NumberAnimation { target: flap; property: "value"; from: -20; to: 20; duration: 260 }
                NumberAnimation { target: flap; property: "value"; from: 20; to: -20; duration: 260 }
            }

            // The trunk, in the team's colour; a dragon's is long and scaled.
            Rectangle {
                visible: figure.kind !== 20
                x: figure.air ? -12 : -5
                y: figure.air ? -22 : figure.beast ? -28 : -21
                width: figure.air ? 26 : 10
                height: figure.air ? 9 : 13
                radius: 3
                color: figure.kind === 13 ? "#e8e4d6" : figure.kind === 21 ? "#2a2733" : figure.teamColour
                border.color: figure.teamColour
                border.width: figure.kind === 13 || figure.kind === 21 ? 2 : 0
            }
            // The head: a hood, a skull, a dragon's snout or a face.
            Rectangle {
                visible: figure.kind !== 20
                x: figure.air ? 12 : -4
                y: figure.air ? -27 : figure.beast ? -36 : -29
                width: figure.air ? 10 : 8; height: 8; radius: 4
                color: figure.kind === 13 ? "#f4f1e6" : figure.kind === 21 ? "#1c1a22"
                     : figure.air ? (figure.kind === 18 ? "#b8342a" : "#2e2a36") : figure.kind === 12 ? "#8fae6a" : "#f0c9a0"
                Rectangle { x: 5; y: 2; width: 2; height: 2; radius: 1; color: figure.kind === 21 ? "#ff4040" : "#222" }
            }

            // The weapon arm, which swings with each blow.
            Item {
                id: arm
                visible: figure.kind !== 20 && !figure.air && figure.kind !== 15
                x: 3
                y: figure.beast ? -25 : -19
                rotation: figure.mode === "cheer" ? -150 : 30
                Rectangle {
                    // Sword, club, bone, bow, axe, spear, dagger.
                    x: -1; y: -1
                    width: figure.kind === 14 ? 3 : 2.5
                    height: figure.kind === 12 ? 14 : figure.kind === 21 ? 7 : 12
                    radius: 1
                    color: figure.kind === 12 ? "#6b4a2b" : figure.kind === 13 ? "#e8e4d6" : figure.kind === 14 ? "#8a5a2b" : "#c9ced8"
                    transform: Rotation { angle: 180 }
                }
                Rectangle {
                    visible: figure.kind === 16
                    x: -5; y: -13; width: 7; height: 5; radius: 2; color: "#c9ced8"
                }
            }
            SequentialAnimation {
                id: blow
                NumberAnimation { target: arm; property: "rotation"; to: -70; duration: 120; easing.type: Easing.OutQuad }
                NumberAnimation { target: arm; property: "rotation"; to: 30; duration: 220; easing.type: Easing.InQuad }
            }
            SequentialAnimation {
                id: recoil
                NumberAnimation { target: bob; property: "x"; to: -4; duration: 80 }
                NumberAnimation { target: bob; property: "x"; to: 0; duration: 260 }
            }
        }
    }

    // The health bar over its head.
    Rectangle {
        visible: figure.mode !== "die" && figure.health < 0.999
        x: -11; y: (figure.air ? -50 : figure.beast ? -46 : -40) * figure.bulk
        width: 22; height: 4; radius: 2
        color: "#80000000"
        Rectangle {
            width: parent.width * figure.health; height: parent.height; radius: 2
            color: figure.health > 0.5 ? "#5fd36a" : figure.health > 0.25 ? "#f0c040" : "#f0566a"
        }
    }

    // An arrow, a cannonball or a dragon's fire flies to where it lands.
    Rectangle {
        id: shot
        visible: false
        width: figure.kind === 20 ? 6 : figure.air ? 8 : 7
        height: figure.kind === 14 ? 2 : width
        radius: figure.kind === 14 ? 1 : width / 2
        color: figure.kind === 20 ? "#2b2b30" : figure.air ? "#ff8a3d" : "#d9d2c0"
        rotation: Math.atan2(figure.shotY, figure.shotX) * 180 / Math.PI
    }
    SequentialAnimation {
        id: flight
        PropertyAction { target: shot; property: "visible"; value: true }
        ParallelAnimation {
            NumberAnimation { target: shot; property: "x"; from: 4 * figure.facing; to: figure.shotX; duration: 350 }
            NumberAnimation { target: shot; property: "y"; from: figure.air ? -40 : -20; to: figure.shotY - 12; duration: 350; easing.type: Easing.OutQuad }
        }
        PropertyAction { target: shot; property: "visible"; value: false }
    }

    onStrikesChanged: {
        if (mode !== "strike") return
        ;(kind === 20 || kind === 14 || air ? recoil : blow).restart()
        if (shoots) flight.restart()
    }
    states: State {
        name: "dead"
        when: figure.mode === "die"
        PropertyChanges { target: fall; angle: -90 * figure.facing }
    }
    transitions: Transition {
        to: "dead"
        SequentialAnimation {
            NumberAnimation { target: fall; property: "angle"; duration: 500; easing.type: Easing.OutBounce }
            PauseAnimation { duration: 2000 }
            NumberAnimation { target: figure; property: "opacity"; to: 0; duration: 1500 }
        }
    }
}
