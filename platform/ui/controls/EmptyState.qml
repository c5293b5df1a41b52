// What a list shows when it has nothing to show.
import QtQuick
import Pelmix.Ui

Column {
    id: empty

    property string icon: "inbox"
    property string text
    property string detail

    spacing: 6

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 96
        height: 104

        Repeater {
            model: [0, 45]
            Rectangle { required property int modelData; x: 12; y: 12; width: 72; height: 72; radius: 10; rotation: modelData; antialiasing: true; color: Theme.raised }
        }
        Icon { x: 29; y: 29; name: empty.icon; size: 38; color: Theme.gold }
    }
    Label { width: parent.width; text: empty.text; centered: true; wrap: true; bold: true; size: 16 }
    Label { width: parent.width; visible: text !== ""; text: empty.detail; centered: true; wrap: true; size: Theme.small; color: Theme.muted }
}
