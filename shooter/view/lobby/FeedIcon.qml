// A kill line's mark, drawn from simple shapes and facing the victim: each kind of gun in side view, the grenade, the
// knife, the launcher, the flame of a fire, a skull for a death without a weapon, the head-shot mark, the vehicles
// that run over or shoot, and the kill streaks' sentry gun and missile. The lobby's screens show a gun by the same
// picture of its kind.
import QtQuick

Item {
    id: icon

    required property string kind
    property color tint: "white"
    readonly property bool gun: ["rifle", "burst", "shotgun", "sniper", "pistol", "launcher", "knife", "car", "tank",
                                 "helicopter", "cruise-missile"].indexOf(kind) >= 0
    width: gun ? 46 : 20
    height: 20

    component Bar: Rectangle {
        color: icon.tint
        antialiasing: true
    }

    // Rifles: stock, body, magazine, grip and barrel; the burst rifle's magazine is straight and its barrel shorter.
    Item {
        anchors.fill: parent
        visible: icon.kind === "rifle" || icon.kind === "burst"
        Bar { x: 0; y: 7; width: 9; height: 7; radius: 1 }
        Bar { x: 8; y: 6; width: 24; height: 6; radius: 1 }
        Bar { x: 20; y: 11; width: 5; height: 8; rotation: icon.kind === "rifle" ? 14 : 0 }
        Bar { x: 13; y: 11; width: 3; height: 6; rotation: -12 }
        Bar { x: 31; y: 7; width: icon.kind === "rifle" ? 14 : 10; height: 2 }
        Bar { x: 24; y: 4; width: 3; height: 2 }
    }
    // Shotgun: a long body with the pump under its barrel.
    Item {
        anchors.fill: parent
        visible: icon.kind === "shotgun"
        Bar { x: 0; y: 8; width: 10; height: 6; radius: 1 }
        Bar { x: 9; y: 7; width: 14; height: 5; radius: 1 }
        Bar { x: 22; y: 7; width: 24; height: 2 }
        Bar { x: 25; y: 10; width: 12; height: 3; radius: 1 }
        Bar { x: 13; y: 11; width: 3; height: 5; rotation: -12 }
    }
    // Sniper: a long thin barrel, the scope on top and the bolt.
    Item {
        anchors.fill: parent
        visible: icon.kind === "sniper"
        Bar { x: 0; y: 9; width: 10; height: 6; radius: 1 }
        Bar { x: 9; y: 9; width: 16; height: 4; radius: 1 }
        Bar { x: 24; y: 10; width: 22; height: 1.5 }
        Bar { x: 12; y: 4; width: 11; height: 3; radius: 1.5 }
        Bar { x: 14; y: 6; width: 2; height: 3 }
        Bar { x: 20; y: 6; width: 2; height: 3 }
        Bar { x: 13; y: 12; width: 3; height: 5; rotation: -12 }
    }
    // Pistol: the slide and the grip.
    Item {
        anchors.fill: parent
        visible: icon.kind === "pistol"
        Bar { x: 14; y: 5; width: 20; height: 5; radius: 1 }
        Bar { x: 15; y: 9; width: 6; height: 9; radius: 1; rotation: -14 }
        Bar { x: 22; y: 10; width: 5; height: 2 }
    }
    // Launcher: a thick tube, its sight and the grip under it.
    Item {
        anchors.fill: parent
        visible: icon.kind === "launcher"
        Bar { x: 2; y: 6; width: 40; height: 7; radius: 3 }
        Bar { x: 40; y: 5; width: 6; height: 9; radius: 2 }
        Bar { x: 20; y: 12; width: 4; height: 7; rotation: -10 }
        Bar { x: 14; y: 3; width: 6; height: 3; radius: 1 }
    }
    // Knife: the handle and a blade narrowing to its point.
    Item {
        anchors.fill: parent
        visible: icon.kind === "knife"
        Bar { x: 6; y: 8; width: 12; height: 5; radius: 2 }
        Bar { x: 17; y: 6; width: 2; height: 9 }
        Bar { x: 19; y: 8; width: 20; height: 4; radius: 1 }
        Bar { x: 34; y: 8.6; width: 9; height: 2.8; radius: 1.4; rotation: 8 }
    }
    // Grenade: the round body, its lever and the ring.
    Item {
        anchors.fill: parent
        visible: icon.kind === "grenade"
        Bar { x: 3; y: 6; width: 13; height: 14; radius: 6.5 }
        Bar { x: 7; y: 3; width: 6; height: 4; radius: 1 }
        Bar { x: 12; y: 2; width: 7; height: 2; rotation: 25 }
        Rectangle { x: 1; y: 0; width: 6; height: 6; radius: 3; color: "transparent"; border.color: icon.tint; border.width: 1.5 }
    }
    // Fire: three tongues of flame.
    Item {
        anchors.fill: parent
        visible: icon.kind === "fire"
        Rectangle { x: 4; y: 6; width: 6; height: 13; radius: 3; rotation: -18; color: "#ff8a3c" }
        Rectangle { x: 8; y: 1; width: 6; height: 18; radius: 3; color: "#ffb347" }
        Rectangle { x: 11; y: 6; width: 6; height: 13; radius: 3; rotation: 18; color: "#ff8a3c" }
    }
    // Skull: the cranium with its eyes, and the jaw.
    Item {
        anchors.fill: parent
        visible: icon.kind === "skull"
        Bar { x: 2; y: 1; width: 16; height: 13; radius: 7 }
        Bar { x: 5; y: 12; width: 10; height: 6; radius: 2 }
        Rectangle { x: 5; y: 6; width: 4; height: 4; radius: 2; color: "#141a20" }
        Rectangle { x: 11; y: 6; width: 4; height: 4; radius: 2; color: "#141a20" }
        Rectangle { x: 9; y: 15; width: 2; height: 3; color: "#141a20" }
    }
    // Head shot: a head in the sights.
    Item {
        anchors.fill: parent
        visible: icon.kind === "headshot"
        Rectangle { x: 5; y: 5; width: 10; height: 10; radius: 5; color: icon.tint }
        Rectangle { x: 1; y: 1; width: 18; height: 18; radius: 9; color: "transparent"; border.color: icon.tint; border.width: 1.5 }
        Rectangle { x: 9.25; y: 0; width: 1.5; height: 5; color: icon.tint }
        Rectangle { x: 9.25; y: 15; width: 1.5; height: 5; color: icon.tint }
        Rectangle { x: 0; y: 9.25; width: 5; height: 1.5; color: icon.tint }
        Rectangle { x: 15; y: 9.25; width: 5; height: 1.5; color: icon.tint }
    }
    // A car: its body and cab on two wheels; a tank: the hull on its track with the turret and the gun.
    Item {
        anchors.fill: parent
        visible: icon.kind === "car"
        Bar { x: 4; y: 8; width: 38; height: 7; radius: 2 }
        Bar { x: 12; y: 3; width: 18; height: 6; radius: 2 }
        Rectangle { x: 9; y: 13; width: 7; height: 7; radius: 3.5; color: "#141a20"; border.color: icon.tint; border.width: 1.5 }
        Rectangle { x: 30; y: 13; width: 7; height: 7; radius: 3.5; color: "#141a20"; border.color: icon.tint; border.width: 1.5 }
    }
    Item {
        anchors.fill: parent
        visible: icon.kind === "tank"
        Bar { x: 4; y: 12; width: 34; height: 7; radius: 3.5 }
        Bar { x: 12; y: 6; width: 16; height: 7; radius: 2 }
        Bar { x: 27; y: 8; width: 18; height: 2 }
    }
    // A helicopter: the body with its tail and the rotor above.
    Item {
        anchors.fill: parent
        visible: icon.kind === "helicopter"
        Bar { x: 8; y: 8; width: 16; height: 9; radius: 4 }
        Bar { x: 23; y: 10; width: 18; height: 3 }
        Bar { x: 40; y: 7; width: 3; height: 7 }
        Bar { x: 2; y: 3; width: 28; height: 2 }
        Bar { x: 15; y: 4; width: 2; height: 5 }
    }
    // The missile on its way down, its flame behind.
    Item {
        anchors.fill: parent
        visible: icon.kind === "cruise-missile"
        Bar { x: 8; y: 8; width: 28; height: 5; radius: 2.5 }
        Bar { x: 34; y: 9; width: 6; height: 3; radius: 1.5 }
        Bar { x: 8; y: 4; width: 6; height: 13; radius: 1 }
        Rectangle { x: 1; y: 8; width: 7; height: 5; radius: 2.5; color: "#ff7040" }
    }
    // The sentry gun: its head and barrel on three legs.
    Item {
        anchors.fill: parent
        visible: icon.kind === "sentry-gun"
        Bar { x: 4; y: 3; width: 9; height: 6; radius: 2 }
        Bar { x: 12; y: 5; width: 7; height: 2 }
        Bar { x: 8; y: 8; width: 2; height: 6 }
        Bar { x: 4; y: 13; width: 2; height: 7; rotation: 25 }
        Bar { x: 12; y: 13; width: 2; height: 7; rotation: -25 }
    }
}
