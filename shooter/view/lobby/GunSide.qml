// The box gun seen from its side, where no 3D is drawn: the same parts as the 3D model, shown by the same selection.
import QtQuick
import Pelmix.Ui

Item {
    id: gun

    property var models: []
    property string camo: ""
    property string kind: "RIFLE"
    readonly property color bodyColour: camo !== "" ? camo : "#5a5f66"
    readonly property real length: kind === "PISTOL" ? 0.5 : kind === "SNIPER" ? 1.5 : kind === "SHOTGUN" ? 1.2 : kind === "LAUNCHER" ? 1.3 : 1.0
    readonly property real unit: Math.min(width / 260, height / (soldier ? 170 : 120))
    readonly property bool firearm: kind !== "KNIFE" && kind !== "GRENADE"
    // A mannequin holds the gun at its hand.
    property bool soldier: false
    function shows(name) { return gun.models.indexOf(name) >= 0 }

    component Part: Rectangle {
        property real cx
        property real cy
        property real w
        property real h
        x: gun.width / 2 + (cx - w / 2) * gun.unit
        y: gun.height / 2 - (cy + h / 2) * gun.unit
        width: w * gun.unit
        height: h * gun.unit
        radius: 2 * gun.unit
        color: "#3a3d42"
        Behavior on color { ColorAnimation { duration: 350 } }
    }

    // The mannequin from the side, its hand at the gun's grip.
    Item {
        visible: gun.soldier
        anchors.fill: parent
        component Limb: Part { color: "#8c93a0" }
        Limb { cx: -22; cy: 56; w: 24; h: 26; radius: 12 * gun.unit }
        Limb { cx: -22; cy: 10; w: 26; h: 58 }
        Limb { cx: -26; cy: -48; w: 10; h: 58 }
        Limb { cx: -16; cy: -48; w: 10; h: 58 }
        Limb { cx: -14; cy: 6; w: 8; h: 34; rotation: -35 }
    }
    Part { objectName: "Barrel"; visible: gun.firearm; cx: gun.length * 55; cy: 3; w: gun.length * 35; h: 4 }
    Part { objectName: "Stock"; visible: gun.firearm && gun.kind !== "PISTOL"; cx: -gun.length * 55; cy: -2; w: 30; h: 13; color: gun.bodyColour }
    Part { objectName: "Grip"; visible: gun.firearm; cx: -gun.length * 18; cy: -14; w: 6; h: 18; rotation: 12 }
    Part { objectName: "Magazine"; visible: gun.firearm && !gun.shows("Magazine_Fast") && !gun.shows("Magazine_Extended"); cx: gun.length * 8; cy: -16; w: 8; h: 18 }
    Part { objectName: "Handle"; visible: gun.kind === "KNIFE"; cx: -26; cy: 0; w: 30; h: 12; color: "#6b4a2e" }
    Part { objectName: "Blade"; visible: gun.kind === "KNIFE"; cx: 18; cy: 1; w: 60; h: 11; color: gun.camo !== "" ? gun.camo : "#2f353c" }
    Part { objectName: "Shell"; visible: gun.kind === "GRENADE"; cx: 0; cy: -2; w: 32; h: 36; radius: 16 * gun.unit; color: gun.camo !== "" ? gun.camo : "#4a5a3a" }
    Part { objectName: "Lever"; visible: gun.kind === "GRENADE"; cx: 5; cy: 18; w: 16; h: 5 }
    Part { objectName: "Magazine_Fast"; visible: gun.shows(objectName); cx: gun.length * 8; cy: -16; w: 8; h: 18; color: "#2e6f8e" }
    Part { objectName: "Magazine_Extended"; visible: gun.shows(objectName); cx: gun.length * 8; cy: -24; w: 8; h: 34; color: "#8e6a2e" }
    Part { objectName: "Body"; visible: gun.firearm; cx: 0; cy: 0; w: gun.length * 90; h: 16; color: gun.bodyColour }
    Part { objectName: "Suppressor"; visible: gun.shows(objectName); cx: gun.length * 72.5 + 14; cy: 3; w: 28; h: 7; color: "#1e2024" }
    Part { objectName: "Sight_RedDot"; visible: gun.shows(objectName); cx: 4; cy: 12; w: 12; h: 7; color: "#8e2e2e" }
    Part { objectName: "Sight_Scope"; visible: gun.shows(objectName); cx: 0; cy: 14; w: 36; h: 7; color: "#202830" }
    Part { objectName: "Foregrip"; visible: gun.shows(objectName); cx: gun.length * 30; cy: -14; w: 5; h: 16; color: "#2e3a2e" }
}
