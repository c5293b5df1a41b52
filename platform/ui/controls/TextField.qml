// One line of input. Bind `text` to the presenter and report `edited`; `accepted` is the Enter key.
import QtQuick
import Pelmix.Ui

FocusScope {
    id: field

    property alias text: input.text
    property alias maximumLength: input.maximumLength
    property alias validator: input.validator
    property alias readOnly: input.readOnly
    readonly property alias input: input
    property string placeholder
    property string icon
    property bool centered: false
    property bool invalid: false
    property bool clearable: false
    property int size: Theme.body
    signal edited(string text)
    signal accepted

    implicitWidth: 240
    implicitHeight: 50
    opacity: enabled ? 1 : 0.5

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.sunken
        border.width: 1
        border.color: field.invalid ? Theme.danger : input.activeFocus ? Theme.gold : Theme.line
    }
    MouseArea { anchors.fill: parent; cursorShape: Qt.IBeamCursor; onPressed: input.forceActiveFocus() }
    Icon {
        id: glyph
        anchors { left: parent.left; leftMargin: 13; verticalCenter: parent.verticalCenter }
        name: field.icon
        size: 20
        color: input.activeFocus ? Theme.gold : Theme.faint
    }
    TextInput {
        id: input
        anchors { fill: parent; leftMargin: field.icon ? 42 : 14; rightMargin: clear.visible ? Theme.touch : 14 }
        focus: true
        clip: true
        // Otherwise a long right-to-left text is scrolled out of sight before anybody has touched it.
        autoScroll: activeFocus
        color: Theme.text
        selectionColor: Theme.gold
        selectedTextColor: Theme.inkOnGold
        selectByMouse: true
        activeFocusOnTab: true
        font.pixelSize: field.size
        horizontalAlignment: field.centered ? TextInput.AlignHCenter : TextInput.AlignLeft
        verticalAlignment: TextInput.AlignVCenter
        onTextEdited: field.edited(text)
        onAccepted: field.accepted()
        // Only the field that takes the typing shows a caret. A centred caret would stand in the middle of the hint,
        // so it waits for the first letter.
        cursorDelegate: Rectangle {
            objectName: "caret"
            width: 1.5
            color: Theme.text
            // Only the field that takes the keys shows where they go.
            opacity: !input.activeFocus || input.readOnly || (field.centered && input.text === "" && input.preeditText === "") ? 0 : 1
        }
    }
    Label {
        anchors.fill: input
        visible: input.text === "" && input.preeditText === ""
        text: field.placeholder
        centered: field.centered
        color: Theme.faint
    }
    IconButton {
        id: clear
        objectName: "clear"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        visible: field.clearable && input.text !== ""
        icon: "close-circle"
        size: 32
        color: Theme.faint
        onClicked: {
            input.clear()
            field.edited("")
        }
    }
}
