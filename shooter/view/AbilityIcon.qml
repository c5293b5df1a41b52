// An ability's mark, drawn from simple shapes: the counter-UAV's crossed-out dish, the missile's body and fins, the
// sentry's turret on its legs.
import QtQuick

Item {
    id: icon

    required property string kind
    property color tint: "white"
    width: 36
    height: 36

    // Counter-UAV: a dish with a bar across.
    Item {
        anchors.fill: parent
        visible: icon.kind === "counter-uav"
        Rectangle { x: 6; y: 6; width: 24; height: 24; radius: 12; color: "transparent"; border.color: icon.tint; border.width: 3 }
        Rectangle { x: 16; y: 16; width: 4; height: 4; radius: 2; color: icon.tint }
        Rectangle { x: 2; y: 16; width: 32; height: 4; radius: 2; rotation: -45; color: icon.tint }
    }
    // Cruise missile: a body diving down with its fins and its flame behind.
    Item {
        anchors.fill: parent
        visible: icon.kind === "cruise-missile"
        rotation: -40
        Rectangle { x: 15; y: 8; width: 7; height: 22; radius: 3.5; color: icon.tint }
        Rectangle { x: 11; y: 8; width: 15; height: 4; radius: 2; color: icon.tint }
        Rectangle { x: 16; y: 2; width: 5; height: 6; radius: 2; color: "#ff7040" }
    }
    // Sentry gun: a head with its barrel on three legs.
    Item {
        anchors.fill: parent
        visible: icon.kind === "sentry-gun"
        Rectangle { x: 9; y: 8; width: 16; height: 11; radius: 3; color: icon.tint }
        Rectangle { x: 24; y: 11; width: 10; height: 4; radius: 2; color: icon.tint }
        Rectangle { x: 16; y: 18; width: 3; height: 8; color: icon.tint }
        Rectangle { x: 9; y: 25; width: 3; height: 10; rotation: 25; color: icon.tint }
        Rectangle { x: 23; y: 25; width: 3; height: 10; rotation: -25; color: icon.tint }
    }
}
