// The playing surface in board units turned to the viewer: pockets and their highlights, the four baselines, the
// centre's rings, the coins, the striker with its aim ring, and the touches that aim.
import QtQuick
import Pelmix.Ui
import Pelmix.Carrom

Rectangle {
    id: surface

    required property CarromTable presenter
    required property real unit

    // A point of the view, in pixels of this item.
    function px(x) { return width / 2 + x * unit }
    function py(y) { return height / 2 - y * unit }

    width: 5.15 * unit
    height: width
    color: "#e9c98f"
    border.color: "#b98a4a"
    border.width: 1

    // The four baselines: two lines each, ending in red circles, 1.62 to 1.98 from the centre.
    Repeater {
        model: 4
        Item {
            required property int index
            anchors.fill: parent
            rotation: 90 * index
            Rectangle { x: surface.px(-1.41); y: surface.py(-1.62) - 1; width: 2.82 * surface.unit; height: 2; color: "#6b4420" }
            Rectangle { x: surface.px(-1.41); y: surface.py(-1.98) - 1; width: 2.82 * surface.unit; height: 2; color: "#6b4420" }
            Repeater {
                model: [-1.41, 1.41]
                Rectangle {
                    required property real modelData
                    width: 0.36 * surface.unit
                    height: width
                    radius: width / 2
                    x: surface.px(modelData) - width / 2
                    y: surface.py(-1.8) - height / 2
                    color: "#c0392b"
                    border.color: "#6b4420"
                }
            }
        }
    }
    // The centre's rings.
    Repeater {
        model: [0.75, 0.2]
        Rectangle {
            required property real modelData
            anchors.centerIn: parent
            width: 2 * modelData * surface.unit
            height: width
            radius: width / 2
            color: "transparent"
            border.color: "#a5462f"
            border.width: 2
        }
    }

    // Pockets: a coin falls as soon as its edge touches the hole's circle.
    Repeater {
        model: [[2.325, 2.325], [-2.325, 2.325], [-2.325, -2.325], [2.325, -2.325]]
        Item {
            id: pocket
            required property var modelData
            required property int index
            x: surface.px(modelData[0])
            y: surface.py(modelData[1])

            Rectangle { anchors.centerIn: parent; width: 0.44 * surface.unit; height: width; radius: width / 2; color: "#2b1a0c" }
            Rectangle { anchors.centerIn: parent; width: 0.16 * surface.unit; height: width; radius: width / 2; color: "#000000" }
            Rectangle {
                id: glow
                objectName: "hole:" + pocket.index
                anchors.centerIn: parent
                visible: surface.presenter.highlight === pocket.index
                width: 0.7 * surface.unit
                height: width
                radius: width / 2
                color: "transparent"
                border.color: Theme.gold
                border.width: 4
                SequentialAnimation on opacity {
                    running: glow.visible
                    loops: Animation.Infinite
                    NumberAnimation { from: 1; to: 0.35; duration: 600 }
                    NumberAnimation { from: 0.35; to: 1; duration: 600 }
                }
            }
        }
    }

    Repeater {
        model: surface.presenter.coins
        Rectangle {
            required property string key
            required property real viewX
            required property real viewY
            required property int kind
            required property bool shown
            objectName: key
            visible: shown
            width: 0.36 * surface.unit
            height: width
            radius: width / 2
            x: surface.px(viewX) - width / 2
            y: surface.py(viewY) - height / 2
            color: kind === 2 ? "#d0343a" : kind === 0 ? "#f5ead2" : "#3b2a20"
            border.color: kind === 0 ? "#b49b72" : "#1d130c"
            border.width: 1.5
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.56
                height: width
                radius: width / 2
                color: "transparent"
                border.color: Qt.darker(parent.color, kind === 1 ? 0.6 : 1.25)
                border.width: 1
            }
        }
    }

    // The aim ring: its size is the strike's power, its arrow the way the striker goes.
    Item {
        id: ring
        objectName: "aimRing"
        property real radius: surface.presenter.ringRadius * surface.unit
        x: striker.x + striker.width / 2
        y: striker.y + striker.height / 2
        visible: surface.presenter.ringShown
        rotation: surface.presenter.ringRotation
        Behavior on radius { enabled: surface.presenter.ringGrows; NumberAnimation { duration: 900; easing.type: Easing.OutCubic } }

        Rectangle {
            x: -ring.radius
            y: -ring.radius
            width: 2 * ring.radius
            height: width
            radius: ring.radius
            color: Theme.alpha(Theme.gold, 0.12)
            border.color: Theme.gold
            border.width: 2
        }
        Rectangle { x: -1.5; y: -ring.radius - 0.5 * surface.unit; width: 3; height: ring.radius + 0.5 * surface.unit; color: Theme.gold }
    }

    Rectangle {
        id: striker
        objectName: "striker"
        visible: surface.presenter.strikerShown
        width: 0.36 * surface.unit
        height: width
        radius: width / 2
        x: surface.px(surface.presenter.strikerX) - width / 2
        y: surface.py(surface.presenter.strikerY) - height / 2
        color: surface.presenter.strikerBlocked ? Qt.rgba(0.69, 0.31, 0.27, 1) : "#3f8fc0"
        border.color: "#1f4b66"
        border.width: 2
        Behavior on x { enabled: surface.presenter.strikerGlides; NumberAnimation { duration: 1000; easing.type: Easing.OutCubic } }
        Behavior on y { enabled: surface.presenter.strikerGlides; NumberAnimation { duration: 1000; easing.type: Easing.OutCubic } }

        MouseArea {
            objectName: "strikerTouch"
            anchors.centerIn: parent
            width: Math.max(Theme.touch, parent.width)
            height: width
            enabled: surface.presenter.aiming
            preventStealing: true
            onPressed: surface.presenter.GrabStriker()
            onPositionChanged: (mouse) => {
                const at = mapToItem(surface, mouse.x, mouse.y)
                surface.presenter.DragTo((at.x - surface.width / 2) / surface.unit, (surface.height / 2 - at.y) / surface.unit)
            }
            onReleased: surface.presenter.Release()
            onCanceled: surface.presenter.Release()
        }
    }
}
