// A text input that grows with its text: a hidden copy of the text gives it its size.
import QtQuick
import Pelmix.Ui
import Pelmix.Tools

Rectangle {
    property alias text: input.text
    property string placeholder
    property real maximumWidth: 300

    width: mirror.width + 24
    height: mirror.height + 20
    radius: Theme.radius
    color: Theme.sunken
    border.color: input.activeFocus ? Theme.gold : Theme.line

    Label { id: mirror; anchors.centerIn: parent; width: Math.min(implicitWidth + 2, parent.maximumWidth - 24); visible: input.text === ""; text: input.text || parent.placeholder; wrap: true; color: Theme.faint }
    TextEdit { id: input; anchors.fill: mirror; font: mirror.font; color: Theme.text; wrapMode: TextEdit.Wrap }
}
