// A box gun of the customiser in 3D: the body takes the camo's colour, and each attachment is a named child node
// shown when the selection names it. The nodes are pickable, so a tap on one opens its list.
import QtQuick
import QtQuick3D

Node {
    id: gun

    property var models: []
    property string camo: ""
    property string kind: "RIFLE"
    readonly property color bodyColour: camo !== "" ? camo : "#5a5f66"
    readonly property real length: kind === "PISTOL" ? 0.5 : kind === "SNIPER" ? 1.5 : kind === "SHOTGUN" ? 1.2 : kind === "LAUNCHER" ? 1.3 : 1.0
    // A knife and a grenade are no firearms: a blade on its handle, a round body under its lever.
    readonly property bool firearm: kind !== "KNIFE" && kind !== "GRENADE"
    function shows(name) { return gun.models.indexOf(name) >= 0 }

    component Part: Model {
        property color tint: "#3a3d42"
        source: "#Cube"
        pickable: true
        materials: PrincipledMaterial { baseColor: tint; roughness: 0.55; metalness: 0.35 }
        // A camo chosen runs over the body.
        Behavior on tint { ColorAnimation { duration: 350 } }
    }

    Part { objectName: "Body"; visible: gun.firearm; scale: Qt.vector3d(gun.length * 0.9, 0.16, 0.07); tint: gun.bodyColour }
    Part { objectName: "Barrel"; visible: gun.firearm; x: gun.length * 55; y: 3; scale: Qt.vector3d(gun.length * 0.35, 0.04, 0.04) }
    Part { objectName: "Stock"; visible: gun.firearm && gun.kind !== "PISTOL"; x: -gun.length * 55; y: -2; scale: Qt.vector3d(0.3, 0.13, 0.06); tint: gun.bodyColour }
    Part { objectName: "Grip"; visible: gun.firearm; x: -gun.length * 18; y: -14; rotation: Qt.quaternion(0.98, 0, 0, -0.2); scale: Qt.vector3d(0.06, 0.18, 0.06) }
    Part { objectName: "Magazine"; visible: gun.firearm && !gun.shows("Magazine_Fast") && !gun.shows("Magazine_Extended"); x: gun.length * 8; y: -16; scale: Qt.vector3d(0.08, 0.18, 0.05) }
    Part { objectName: "Blade"; visible: gun.kind === "KNIFE"; x: 18; scale: Qt.vector3d(0.6, 0.11, 0.02); tint: gun.camo !== "" ? gun.camo : "#2f353c" }
    Part { objectName: "Handle"; visible: gun.kind === "KNIFE"; x: -26; scale: Qt.vector3d(0.3, 0.12, 0.06); tint: "#6b4a2e" }
    Part { objectName: "Shell"; visible: gun.kind === "GRENADE"; source: "#Sphere"; scale: Qt.vector3d(0.32, 0.36, 0.32); tint: gun.camo !== "" ? gun.camo : "#4a5a3a" }
    Part { objectName: "Lever"; visible: gun.kind === "GRENADE"; x: 5; y: 18; scale: Qt.vector3d(0.16, 0.05, 0.05) }
    Part { objectName: "Magazine_Fast"; visible: gun.shows(objectName); x: gun.length * 8; y: -16; scale: Qt.vector3d(0.08, 0.18, 0.05); tint: "#2e6f8e" }
    Part { objectName: "Magazine_Extended"; visible: gun.shows(objectName); x: gun.length * 8; y: -24; scale: Qt.vector3d(0.08, 0.34, 0.05); tint: "#8e6a2e" }
    Part { objectName: "Suppressor"; visible: gun.shows(objectName); x: gun.length * 55 + gun.length * 17.5 + 14; y: 3; scale: Qt.vector3d(0.28, 0.07, 0.07); tint: "#1e2024" }
    Part { objectName: "Sight_RedDot"; visible: gun.shows(objectName); x: 4; y: 12; scale: Qt.vector3d(0.12, 0.07, 0.05); tint: "#8e2e2e" }
    Part { objectName: "Sight_Scope"; visible: gun.shows(objectName); x: 0; y: 14; scale: Qt.vector3d(0.36, 0.07, 0.07); tint: "#202830" }
    Part { objectName: "Foregrip"; visible: gun.shows(objectName); x: gun.length * 30; y: -14; scale: Qt.vector3d(0.05, 0.16, 0.05); tint: "#2e3a2e" }
}
