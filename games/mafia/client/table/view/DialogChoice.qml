// One choice of a table's dialog: a row of a list or, upright, a key of a pad.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Mafia

TapArea {
    id: choice

    required property var modelData
    property bool upright: false
    readonly property var player: modelData.player
    readonly property bool pictured: modelData.icon !== "" || player.userId !== ""

    objectName: modelData.name
    height: upright ? (pictured ? 76 : 56) : Math.max(50, label.height + 10)

    Rectangle { anchors.fill: parent; radius: 12; color: choice.pressed ? Theme.line : Theme.raised }
    Item {
        id: picture
        x: choice.upright ? (choice.width - width) / 2 : choice.width - width - 8
        y: choice.upright ? 5 : (choice.height - height) / 2
        width: 34
        height: width

        MarkIcon { anchors.centerIn: parent; name: choice.modelData.icon; size: name.includes(":") ? 34 : 24 }
        UserAvatar { anchors.fill: parent; visible: choice.player.userId !== ""; userId: choice.player.userId; name: choice.player.name }
    }
    Label {
        id: label
        x: choice.upright ? 2 : number.visible ? 52 : 10
        y: choice.upright && choice.pictured ? 55 - height / 2 : (choice.height - height) / 2
        width: choice.upright ? choice.width - 4 : choice.width - x - (choice.pictured ? 52 : 10)
        text: choice.player.userId ? choice.player.name : choice.modelData.label
        digits: !choice.player.userId
        wrap: !choice.player.userId
        centered: choice.upright
        lineHeight: choice.upright && choice.pictured ? 0.8 : 1
        size: choice.upright ? (choice.pictured ? 11 : 22) : 14
        bold: choice.upright
    }
    Tag { id: number; x: 10; anchors.verticalCenter: parent.verticalCenter; visible: choice.player.number > 0; text: choice.player.number; tint: Theme.gold }
}
