// A pressable row of a menu or a settings card: icon, text, optional detail, and a chevron when it opens something.
import QtQuick
import Pelmix.Ui

TapArea {
    id: row

    property string text
    property string detail
    property string icon
    property color tint: Theme.gold
    property bool chevron: false

    implicitWidth: 240
    implicitHeight: Math.max(52, texts.height + 14)
    opacity: enabled ? 1 : 0.45

    Rectangle { anchors { fill: parent; leftMargin: -6; rightMargin: -6 } visible: row.pressed; radius: 10; color: Theme.raised }
    Rectangle {
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        visible: row.icon !== ""
        width: 36
        height: 36
        radius: 11
        color: Theme.alpha(row.tint, 0.15)

        Icon { anchors.centerIn: parent; name: row.icon; size: 20; color: row.tint }
    }
    Column {
        id: texts
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        anchors { leftMargin: row.icon ? 48 : 0; rightMargin: row.chevron ? 26 : 0 }

        Label { width: parent.width; text: row.text }
        Label { width: parent.width; visible: text !== ""; text: row.detail; size: Theme.caption; color: Theme.muted }
    }
    Icon { anchors { right: parent.right; verticalCenter: parent.verticalCenter } visible: row.chevron; name: "chevron-left"; color: Theme.faint }
}
