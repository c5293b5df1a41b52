// A number over what it counts.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: figure

    property string text
    property string caption
    property color tint: Theme.goldLight

    implicitHeight: 62
    radius: 12
    color: Theme.sunken

    Column {
        anchors.centerIn: parent
        width: parent.width - 8

        Label { objectName: "value"; width: parent.width; text: figure.text; digits: true; size: 16; bold: true; centered: true; color: figure.tint }
        Label { width: parent.width; text: figure.caption; size: Theme.caption; centered: true; color: Theme.muted }
    }
}
