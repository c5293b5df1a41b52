// The touch layout's editor: every control of the player's group drawn where it stands, each dragged by a finger or
// the mouse to a new place; Save keeps the layout for the next matches, Reset puts the controls back, Done closes.
import QtQuick
import Pelmix.Shooter

Rectangle {
    id: editor

    required property ShooterStage stage
    readonly property var touch: stage.touch || ({})
    property string savedText: ""

    visible: touch.editing === true
    color: "#66080c12"
    MouseArea { anchors.fill: parent }

    component Handle: Rectangle {
        id: handle
        required property string key
        required property real centreX
        required property real centreY
        required property real size
        x: centreX - width / 2
        y: centreY - height / 2
        width: size
        height: size
        radius: size / 2
        color: drag.pressed ? "#88e0b040" : "#55141a20"
        border.color: "#e0b040"
        border.width: 2
        Text {
            anchors.centerIn: parent
            text: handle.key
            color: "white"
            font.pixelSize: 11
            font.bold: true
        }
        MouseArea {
            id: drag
            anchors.fill: parent
            property point grab
            onPressed: mouse => grab = Qt.point(mouse.x - width / 2, mouse.y - height / 2)
            onPositionChanged: mouse => {
                const centre = mapToItem(editor, mouse.x - grab.x, mouse.y - grab.y);
                editor.stage.moveTouchControl(handle.key, centre.x, centre.y);
            }
        }
    }

    Handle {
        readonly property var stick: editor.touch.stick || ({})
        visible: stick.size !== undefined
        key: "movement"
        centreX: stick.x || 0
        centreY: stick.y || 0
        size: stick.size || 0
    }
    Repeater {
        model: editor.visible ? editor.touch.controls : []
        delegate: Handle {
            required property var modelData
            key: modelData.key
            centreX: modelData.x
            centreY: modelData.y
            size: modelData.size
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 14
        spacing: 10
        HudButton {
            width: 120
            label: "SAVE"
            onClicked: editor.savedText = editor.stage.saveTouchLayout() ? "SAVED" : "NOT SAVED"
        }
        HudButton { width: 120; label: "RESET"; onClicked: editor.stage.resetTouchLayout() }
        HudButton {
            width: 120
            label: "DONE"
            onClicked: {
                editor.savedText = "";
                editor.stage.editTouchLayout(false);
            }
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 70
        text: editor.savedText
        color: "#8be08b"
        font.pixelSize: 14
        font.bold: true
    }
}
