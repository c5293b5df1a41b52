// One Coup card: its face by code, or its back when the code is empty; a lost card is tinted red.
import QtQuick
import Pelmix.Ui

Item {
    id: card

    property string code
    // "S" is the inspector in rooms with him.
    property bool inspector: false
    property bool lost: false
    property bool chosen: false
    property bool named: width >= 48
    // Bumped to play the turn of a card that was changed.
    property int changing: 0
    readonly property string names: ({ "D": "خزانه‌دار", "A": "دلال", "B": "نگهبان", "F": "راهزن", "S": inspector ? "بازرس" : "آدمکش" })[code] || ""

    implicitWidth: 60
    implicitHeight: width * 1.4
    scale: chosen ? 1.1 : 1

    Behavior on scale { NumberAnimation { duration: Theme.quick } }
    Picture {
        id: face
        anchors.fill: parent
        source: card.code === "" ? "art/card-back.svg" : card.code === "S" && card.inspector ? "art/card-inspector.svg" : "art/card-" + card.code + ".svg"
        opacity: card.lost ? 0.75 : 1

        transform: Scale { id: turn; origin.x: face.width / 2; xScale: 1 }
    }
    Rectangle { anchors.fill: parent; radius: width * 0.1; visible: card.lost; color: Theme.alpha(Theme.danger, 0.35); border.color: Theme.danger; border.width: 2 }
    Rectangle { anchors.fill: parent; radius: width * 0.1; visible: card.chosen; color: "transparent"; border.color: Theme.success; border.width: 3 }
    Label {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: parent.height * 0.06 }
        visible: card.named && card.names !== ""
        text: card.names
        size: Math.max(9, card.width * 0.15)
        bold: true
        centered: true
        color: "#fff8e6"
    }

    onChangingChanged: if (changing > 0) flip.restart()
    SequentialAnimation {
        id: flip
        NumberAnimation { target: turn; property: "xScale"; to: 0; duration: 180 }
        NumberAnimation { target: turn; property: "xScale"; to: 1; duration: 180 }
    }
}
