// A seat's picture with everything that is drawn over it: death, a target marker, a colour mark, a reaction.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.MafiaRoles
import Pelmix.Mafia

Item {
    id: face

    required property var info
    property bool asleep: false
    readonly property color ring: info.pickable ? Theme.goldLight : info.dead ? Theme.danger : info.hasFloor ? Theme.success
                                : info.next ? Theme.info : "#d0d8e8"

    component Veil: Rectangle {
        property string icon

        anchors.fill: parent
        visible: icon !== ""
        radius: width / 2

        MarkIcon { anchors.centerIn: parent; name: parent.icon; size: Math.round(parent.width * 0.6) }
    }

    height: width

    // A seat that may be picked stays lit at night, in a ring that stands out from its gold chair.
    Rectangle {
        objectName: "pickable"
        anchors { fill: parent; margins: -6 }
        visible: face.info.pickable
        radius: width / 2
        color: Theme.alpha(Theme.goldLight, 0.35)
        border { width: 3; color: "#fff4c2" }
    }
    SeatAvatar { size: face.width; userId: face.info.userId; name: face.info.name; ring: face.ring; opensProfile: false }
    Rectangle { anchors.fill: parent; visible: face.asleep && !face.info.pickable; radius: width / 2; color: Theme.alpha(Theme.ground, 0.4) }
    RoleEmblem { objectName: "emblem"; visible: roll !== 0; roll: face.info.emblem; size: face.width }
    Veil { objectName: "dead"; icon: face.info.dead ? "skull" : ""; color: "#e0400d18" }
    Veil {
        objectName: "colorMark"
        icon: ({ red: "target", green: "shield" })[face.info.colorMark] ?? ""
        color: face.info.colorMark === "red" ? "#c0e02626" : "#c01ca04a"
    }
    Veil { objectName: "marker"; icon: face.info.marker; color: "#f0d4620f" }
    Veil { objectName: "shot"; icon: face.info.shot ? "crosshairs-gps" : ""; color: "#d0e02626" }
    Rectangle {
        id: reaction
        readonly property string name: face.info.reaction
        objectName: "reaction"
        anchors.fill: parent
        visible: name !== ""
        radius: width / 2
        color: ({ "thumb-up": "#2fa862", "thumb-down": Theme.danger })[name] ?? "transparent"

        MarkIcon { anchors.centerIn: parent; name: reaction.name; size: Math.round(face.width * (reaction.color.a ? 0.6 : 1.15)) }
        SequentialAnimation on scale {
            running: reaction.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0.9; to: 1.1; duration: 500; easing.type: Easing.InOutSine }
            NumberAnimation { to: 0.9; duration: 500; easing.type: Easing.InOutSine }
        }
    }
}
