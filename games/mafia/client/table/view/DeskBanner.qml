// A message of the game, above the desk. A tap closes it.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

TapArea {
    id: banner

    required property int bannerId
    required property string text

    objectName: "banner"
    width: parent.width
    height: message.height + 16

    NumberAnimation on scale { from: 0.6; to: 1; duration: 300; easing.type: Easing.OutBack }
    Rectangle { anchors.fill: parent; radius: 12; color: Theme.card; border.color: Theme.gold }
    Label { id: message; objectName: "text"; x: 24; y: 8; width: parent.width - 34; text: banner.text.trim(); digits: true; wrap: true; centered: true; size: Theme.small }
    Icon { x: 6; y: 6; name: "close"; size: 16; color: Theme.muted }
}
