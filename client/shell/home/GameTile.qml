// One game on the home page. A tap opens its menu; the buttons at its foot are short ways to its rooms.
import QtQuick
import Pelmix.Ui

TapArea {
    id: tile

    required property string type
    required property string name
    required property string iconUrl
    required property string summary
    required property color tint
    required property int level
    property bool listsLiveGames: false
    signal roomsClicked
    signal liveClicked
    signal createClicked

    component FootButton: TapArea {
        property alias text: label.text
        property alias icon: glyph.name

        width: parent.width / 2
        height: Theme.touch
        opacity: pressed ? 0.6 : 1

        Row {
            anchors.centerIn: parent
            spacing: 5

            Icon { id: glyph; anchors.verticalCenter: parent.verticalCenter; size: 16; color: Theme.turquoise }
            Label { id: label; size: Theme.small }
        }
    }

    objectName: "tile:" + type
    height: 208

    Plate {
        anchors.fill: parent
        radius: 18
        scale: tile.pressed ? 0.97 : 1
        colors: [Qt.tint(Theme.card, Theme.alpha(tile.tint, 0.34)), Theme.card, Theme.card]

        Tag { objectName: "level"; anchors { right: parent.right; top: parent.top; margins: 8 } icon: "star"; text: tile.level; tint: Theme.goldLight }
        Icon { anchors { left: parent.left; top: parent.top; margins: 8 } name: "dots-vertical"; size: 20; color: Theme.muted }
        Column {
            y: 30
            width: parent.width

            Picture { anchors.horizontalCenter: parent.horizontalCenter; width: 72; height: 72; source: tile.iconUrl }
            Label { width: parent.width; topPadding: 6; text: tile.name; size: 17; bold: true; centered: true }
            Label { width: parent.width; leftPadding: 6; rightPadding: 6; text: tile.summary; size: Theme.caption; centered: true; color: Theme.muted }
        }
        Divider { anchors.bottom: shortcuts.top }
        Row {
            id: shortcuts
            anchors.bottom: parent.bottom
            width: parent.width

            FootButton { objectName: "rooms"; icon: "account-multiple"; text: "اتاق‌ها"; onClicked: tile.roomsClicked() }
            FootButton { objectName: "live"; visible: tile.listsLiveGames; icon: "eye"; text: "تماشا"; onClicked: tile.liveClicked() }
            FootButton { objectName: "create"; visible: !tile.listsLiveGames; icon: "plus-circle"; text: "اتاق نو"; onClicked: tile.createClicked() }
        }
    }
}
