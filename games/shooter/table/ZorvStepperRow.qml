// One setting of the match with its value between "previous" and "next".
import QtQuick
import Pelmix.Ui

ZorvRow {
    id: row

    property string value
    signal stepped(int delta)

    Plate {
        id: control
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        width: Math.min(196, parent.width * 0.52)
        height: 42
        radius: 12
        colors: ["#47000000", "#47000000"]

        ZorvPressButton {
            objectName: "previous"
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            width: 34; height: 34
            icon: "chevron-left"
            textSize: 24
            onClicked: row.stepped(-1)
        }
        Label {
            id: shown
            objectName: "value"
            anchors { fill: parent; leftMargin: 40; rightMargin: 40 }
            text: row.value
            size: 16
            bold: true
            centered: true
            digits: true
            color: row.accent
            onTextChanged: punch.restart()

            SequentialAnimation {
                id: punch
                NumberAnimation { target: shown; property: "scale"; to: 1.1; duration: 90; easing.type: Easing.OutQuad }
                NumberAnimation { target: shown; property: "scale"; to: 1; duration: 150; easing.type: Easing.OutBack }
            }
        }
        ZorvPressButton {
            objectName: "next"
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            width: 34; height: 34
            icon: "chevron-right"
            textSize: 24
            onClicked: row.stepped(1)
        }
    }
}
