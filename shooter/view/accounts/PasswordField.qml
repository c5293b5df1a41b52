// A password field whose eye shows or masks what was typed.
import QtQuick
import Pelmix.Ui

TextField {
    id: field

    property bool shown: false

    icon: "lock"
    input.echoMode: shown ? TextInput.Normal : TextInput.Password
    input.anchors.rightMargin: 46
    // Each window's opening masks it again.
    onVisibleChanged: shown = false

    IconButton {
        objectName: "showPassword"
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        size: 38
        icon: field.shown ? "eye-off" : "eye"
        color: Theme.faint
        onClicked: field.shown = !field.shown
    }
}
