// The gun on its stand: in 3D where the renderer draws it, turned by dragging, its parts picked by a tap; from the
// side otherwise.
import QtQuick
import QtQuick3D
import Pelmix.Ui

Item {
    id: stage

    property var models: []
    property string camo: ""
    property string kind: "RIFLE"
    // A mannequin holds the gun at its hand.
    property bool soldier: false
    property real turn: -25
    readonly property bool threeD: GraphicsInfo.api !== GraphicsInfo.Software
    signal picked(string node)

    Plate {
        anchors.fill: parent
        radius: 16
        colors: ["#1d2a44", "#0b1426"]
    }

    Loader {
        anchors.fill: parent
        active: stage.threeD
        sourceComponent: View3D {
            id: view
            environment: SceneEnvironment {
                clearColor: "transparent"
                backgroundMode: SceneEnvironment.Transparent
                antialiasingMode: SceneEnvironment.MSAA
            }
            PerspectiveCamera { z: stage.soldier ? 290 : 150; y: stage.soldier ? 25 : 6; clipNear: 1 }
            DirectionalLight { eulerRotation.x: -35; eulerRotation.y: -30; brightness: 1.3 }
            DirectionalLight { eulerRotation.x: 20; eulerRotation.y: 150; brightness: 0.4 }

            Node {
                eulerRotation.y: stage.turn
                eulerRotation.x: 8
                Node {
                    visible: stage.soldier
                    component Limb: Model {
                        source: "#Cube"
                        materials: PrincipledMaterial { baseColor: "#8c93a0"; roughness: 0.8 }
                    }
                    Limb { y: 40; scale: Qt.vector3d(0.5, 0.7, 0.28) }
                    Model { source: "#Sphere"; y: 100; scale: Qt.vector3d(0.32, 0.36, 0.32); materials: PrincipledMaterial { baseColor: "#8c93a0" } }
                    Limb { x: -16; y: -45; scale: Qt.vector3d(0.18, 1.0, 0.2) }
                    Limb { x: 16; y: -45; scale: Qt.vector3d(0.18, 1.0, 0.2) }
                    Limb { x: 32; y: 50; z: 25; eulerRotation.x: -70; scale: Qt.vector3d(0.13, 0.6, 0.13) }
                    Limb { x: -30; y: 50; z: 25; eulerRotation.x: -70; eulerRotation.z: -25; scale: Qt.vector3d(0.13, 0.6, 0.13) }
                }
                // The hand's node: the gun is held here, no joint follows it.
                Node {
                    x: stage.soldier ? 10 : 0
                    y: stage.soldier ? 32 : 0
                    z: stage.soldier ? 50 : 0
                    eulerRotation.y: stage.soldier ? 20 : 0
                    GunModel { models: stage.models; camo: stage.camo; kind: stage.kind; scale: stage.soldier ? Qt.vector3d(0.8, 0.8, 0.8) : Qt.vector3d(1, 1, 1) }
                }
            }

            MouseArea {
                anchors.fill: parent
                property real lastX
                property bool dragged
                onPressed: mouse => { lastX = mouse.x; dragged = false }
                onPositionChanged: mouse => {
                    stage.turn += (mouse.x - lastX) * 0.6
                    dragged = dragged || Math.abs(mouse.x - lastX) > 2
                    lastX = mouse.x
                }
                onClicked: mouse => {
                    if (dragged) return
                    const hit = view.pick(mouse.x, mouse.y)
                    if (hit.objectHit) stage.picked(hit.objectHit.objectName)
                }
            }
        }
    }

    GunSide {
        anchors { fill: parent; margins: 18 }
        visible: !stage.threeD
        soldier: stage.soldier
        models: stage.models
        camo: stage.camo
        kind: stage.kind
    }
}
