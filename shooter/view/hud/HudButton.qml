// A button of the HUD's menus: gold when the pointer is over it.
import QtQuick

Rectangle {
    id: button

    required property string label
    signal clicked

    width: 260
    height: 44
    radius: 6
    color: area.containsMouse ? "#e0b040" : "#cc1c2430"
    border.color: "#e0b040"
    Text {
        anchors.centerIn: parent
        text: button.label
        color: area.containsMouse ? "#141a20" : "white"
        font.pixelSize: 17
        font.bold: true
    }
    MouseArea {
        id: area
        anchors.fill: parent
        // Hidden, it forgets the pointer: a menu shown again lights no button that the pointer left long ago.
        hoverEnabled: button.visible
        onClicked: button.clicked()
    }
}
