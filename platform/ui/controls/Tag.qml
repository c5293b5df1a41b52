// A small tinted pill that states a fact: a level, a status, a count of seats.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: tag

    property string text
    property string icon
    property color tint: Theme.turquoise

    implicitWidth: content.width + 16
    implicitHeight: 22
    radius: height / 2
    color: Theme.alpha(tint, 0.16)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4

        Icon { anchors.verticalCenter: parent.verticalCenter; visible: name !== ""; name: tag.icon; size: 14; color: tag.tint }
        Label { anchors.verticalCenter: parent.verticalCenter; visible: text !== ""; text: tag.text; digits: true; size: 11; bold: true; color: tag.tint }
    }
}
