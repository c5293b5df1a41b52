// One on-or-off setting of the match: the on half at the left, the off half at the right.
import QtQuick
import Pelmix.Ui

ZorvRow {
    id: row

    property bool on: false
    signal chosen(bool on)

    Plate {
        id: control
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        width: Math.min(196, parent.width * 0.52)
        height: 42
        radius: 12
        colors: ["#47000000", "#47000000"]

        Plate {
            id: pill
            y: 4
            width: parent.width / 2 - 6
            height: parent.height - 8
            radius: 10
            colors: [row.accent, Qt.darker(row.accent, 1.15)]
            x: row.on ? 4 : parent.width / 2 + 2
            Behavior on x { NumberAnimation { duration: 260; easing { type: Easing.OutBack; overshoot: 1.2 } } }
        }
        Label {
            x: 0; width: parent.width / 2; height: parent.height
            text: "روشن"
            size: 15
            bold: row.on
            centered: true
            color: row.on ? "white" : Theme.muted
        }
        Label {
            x: parent.width / 2; width: parent.width / 2; height: parent.height
            text: "خاموش"
            size: 15
            bold: !row.on
            centered: true
            color: row.on ? Theme.muted : "white"
        }
        TapArea { objectName: "on"; x: 0; width: parent.width / 2; height: parent.height; onClicked: row.chosen(true) }
        TapArea { objectName: "off"; x: parent.width / 2; width: parent.width / 2; height: parent.height; onClicked: row.chosen(false) }
    }
}
