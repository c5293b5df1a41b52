// A small tile of one game with a level, for a row of favourites.
import QtQuick
import Pelmix.Ui

TapArea {
    id: chip

    required property string type
    required property string name
    required property string iconUrl
    required property int level

    objectName: "favorite:" + type
    width: 84
    height: 112

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 2
        scale: chip.pressed ? 0.95 : 1

        Picture { anchors.horizontalCenter: parent.horizontalCenter; width: 60; height: 60; source: chip.iconUrl }
        Label { width: parent.width; text: chip.name; size: Theme.small; bold: true; centered: true }
        Tag { objectName: "level"; anchors.horizontalCenter: parent.horizontalCenter; text: "سطح " + chip.level; tint: Theme.gold }
    }
}
