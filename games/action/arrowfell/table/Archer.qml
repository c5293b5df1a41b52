// One archer, drawn as a jointed figure with its feet at its place: legs that swing while it walks, a body, a head and
// an arm with the bow or the healing flask that turns to the aimed angle. A grave stands where a dead archer fell.
import QtQuick
import Pelmix.Ui

Item {
    id: archer

    required property real unit
    required property int faceDir
    required property string teamColour
    required property int character
    required property bool dead
    required property bool walking
    required property bool healing
    required property int bowAngle
    required property bool aiming

    readonly property real tall: [2.4, 2.6, 2.5, 2.3][character] * unit
    readonly property color skin: ["#e9b98f", "#c98f62", "#f1c9a3", "#a8704a"][character]

    width: tall * 0.6
    height: tall

    // The grave.
    Item {
        visible: archer.dead
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: archer.tall * 0.5
        height: archer.tall * 0.55
        Rectangle { anchors.fill: parent; radius: width / 2; color: "#8b93a3"; border.color: "#5c6373"; border.width: 1 }
        Rectangle { anchors.horizontalCenter: parent.horizontalCenter; y: parent.height * 0.2; width: 2; height: parent.height * 0.45; color: "#4a505e" }
        Rectangle { anchors.horizontalCenter: parent.horizontalCenter; y: parent.height * 0.32; width: parent.width * 0.45; height: 2; color: "#4a505e" }
    }

    Item {
        id: figure
        visible: !archer.dead
        anchors.fill: parent
        transform: Scale { origin.x: figure.width / 2; xScale: archer.faceDir }

        readonly property real u: archer.tall / 2.4
        property real swing: 0

        SequentialAnimation on swing {
            running: archer.walking && archer.visible
            loops: Animation.Infinite
            NumberAnimation { from: -25; to: 25; duration: 280 }
            NumberAnimation { from: 25; to: -25; duration: 280 }
            onRunningChanged: if (!running) figure.swing = 0
        }

        // Legs hang from the hip.
        Repeater {
            model: 2
            Rectangle {
                required property int index
                x: figure.width / 2 - width / 2
                y: figure.height - 0.95 * figure.u
                width: 0.16 * figure.u
                height: 0.95 * figure.u
                radius: width / 2
                color: "#3b3f4a"
                transform: Rotation { origin.x: 0.08 * figure.u; origin.y: 0; angle: index === 0 ? figure.swing : -figure.swing }
            }
        }
        // The body, in the team's colour.
        Rectangle {
            id: body
            x: figure.width / 2 - width / 2
            y: figure.height - 1.85 * figure.u
            width: 0.42 * figure.u
            height: 0.95 * figure.u
            radius: 0.12 * figure.u
            color: archer.teamColour
            border.color: Qt.darker(archer.teamColour, 1.5)
            border.width: 1
        }
        // The head with its hood.
        Rectangle {
            x: figure.width / 2 - width / 2
            y: body.y - height + 0.05 * figure.u
            width: 0.46 * figure.u
            height: width
            radius: width / 2
            color: archer.skin
            Rectangle { x: parent.width * 0.62; y: parent.height * 0.35; width: 2; height: 2; radius: 1; color: "#1b1b1b" }
            Rectangle { width: parent.width; height: parent.height * 0.42; radius: parent.height * 0.21; color: Qt.darker(archer.teamColour, 1.3) }
        }
        // The arm turns at the shoulder to the angle of the shot; it holds the bow or the flask.
        Item {
            id: arm
            x: figure.width / 2
            y: body.y + 0.15 * figure.u
            rotation: -archer.bowAngle
            Behavior on rotation { NumberAnimation { duration: archer.aiming ? 60 : 400 } }
            Rectangle { y: -width / 2; width: 0.55 * figure.u; height: 0.12 * figure.u; radius: height / 2; color: archer.skin }
            // The bow.
            Item {
                visible: !archer.healing
                x: 0.5 * figure.u
                Rectangle {
                    x: -width / 2
                    y: -height / 2
                    width: 0.5 * figure.u
                    height: 1.3 * figure.u
                    radius: width / 2
                    color: "transparent"
                    border.color: "#8a5a2b"
                    border.width: Math.max(2, 0.08 * figure.u)
                }
                Rectangle { x: -0.02 * figure.u; y: -0.62 * figure.u; width: 1; height: 1.24 * figure.u; color: "#e8e2d0" }
            }
            // The healing flask.
            Rectangle {
                visible: archer.healing
                x: 0.45 * figure.u
                y: -height / 2
                width: 0.3 * figure.u
                height: 0.42 * figure.u
                radius: width / 2
                color: "#37d67a"
                border.color: "#e8fff0"
                border.width: 1
            }
        }
    }
}
