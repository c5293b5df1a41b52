// The touch layout's editor: every control of the player's group drawn where it stands, each dragged by a finger or
// the mouse to a new place; a control pressed is selected, and its window sets its size and opacity within the
// control's limits. Save keeps the layout for the next matches and closes, Reset puts every control back to its
// default and saves at once, Cancel puts them back as they were at the opening and closes.
import QtQuick
import Pelmix.Shooter

Rectangle {
    id: editor

    objectName: "layoutEditor"
    required property ShooterStage stage
    readonly property var touch: stage.touch || ({})
    property string savedText: ""
    // The selected control's name, empty for none.
    property string selected: ""
    readonly property var selectedEdit: {
        if (selected === "movement") return (touch.stick || {}).edit || null;
        for (const control of (touch.controls || [])) {
            if (control.key === selected) return control.edit || null;
        }
        return null;
    }

    visible: touch.editing === true
    color: "#66080c12"
    MouseArea { anchors.fill: parent }

    component Handle: Rectangle {
        id: handle
        required property string key
        required property real centreX
        required property real centreY
        required property real size
        // The control's own opacity, never so faint that its handle cannot be found.
        property real shade: 1
        opacity: Math.max(0.35, shade)
        x: centreX - width / 2
        y: centreY - height / 2
        width: size
        height: size
        radius: size / 2
        color: drag.pressed ? "#88e0b040" : "#55141a20"
        border.color: editor.selected === key ? "#40e070" : "#e0b040"
        border.width: editor.selected === key ? 4 : 2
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
            onPressed: mouse => {
                grab = Qt.point(mouse.x - width / 2, mouse.y - height / 2);
                // Pressing the selected control again lets it go.
                editor.selected = editor.selected === handle.key ? "" : handle.key;
            }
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
        shade: stick.opacity === undefined ? 1 : stick.opacity
    }
    Repeater {
        model: editor.visible ? editor.touch.controls : []
        delegate: Handle {
            required property var modelData
            key: modelData.key
            centreX: modelData.x
            centreY: modelData.y
            size: modelData.size
            shade: modelData.opacity === undefined ? 1 : modelData.opacity
        }
    }

    // At the top right, clear of the controls' top row.
    Row {
        id: toolbar
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.top: parent.top
        anchors.topMargin: 14
        spacing: 10
        HudButton {
            objectName: "layoutSave"
            width: 120
            label: "SAVE"
            onClicked: {
                editor.selected = "";
                editor.savedText = editor.stage.applyTouchLayout() ? "" : "NOT SAVED";
            }
        }
        HudButton {
            objectName: "layoutReset"
            width: 120
            label: "RESET"
            onClicked: {
                editor.selected = "";
                editor.stage.resetTouchLayout();
            }
        }
        HudButton {
            objectName: "layoutCancel"
            width: 120
            label: "CANCEL"
            onClicked: {
                editor.savedText = "";
                editor.selected = "";
                editor.stage.cancelTouchLayout();
            }
        }
    }

    // A setting's bar: dragged or tapped along its track, it gives a value between its ends.
    component Setting: Row {
        id: setting
        required property string label
        required property real from
        required property real to
        required property real value
        signal moved(real value)
        spacing: 10
        Text {
            width: 74
            anchors.verticalCenter: parent.verticalCenter
            text: setting.label
            color: "white"
            font.pixelSize: 13
            font.bold: true
        }
        Item {
            width: 170
            height: 26
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 6
                radius: 3
                color: "#55ffffff"
            }
            Rectangle {
                width: 22
                height: 22
                radius: 11
                anchors.verticalCenter: parent.verticalCenter
                x: (parent.width - width) * Math.max(0, Math.min(1, (setting.value - setting.from) / (setting.to - setting.from)))
                color: "#e0b040"
            }
            MouseArea {
                anchors.fill: parent
                function pick(mouse) {
                    const t = Math.max(0, Math.min(1, mouse.x / width));
                    setting.moved(setting.from + (setting.to - setting.from) * t);
                }
                onPressed: mouse => pick(mouse)
                onPositionChanged: mouse => pick(mouse)
            }
        }
        Text {
            width: 40
            anchors.verticalCenter: parent.verticalCenter
            text: Math.round(setting.value * 100) + "%"
            color: "white"
            font.pixelSize: 13
        }
    }

    // The selected control's window: what it may change, within its limits.
    Rectangle {
        objectName: "layoutProperties"
        visible: editor.selectedEdit !== null
        anchors.right: toolbar.right
        y: 68
        width: props.width + 24
        height: props.height + 16
        radius: 6
        color: "#cc141a20"
        border.color: "#40e070"
        Column {
            id: props
            anchors.centerIn: parent
            spacing: 4
            Setting {
                visible: editor.selectedEdit !== null && editor.selectedEdit.minSize !== undefined
                label: "SIZE"
                from: editor.selectedEdit ? editor.selectedEdit.minSize || 0.5 : 0.5
                to: editor.selectedEdit ? editor.selectedEdit.maxSize || 1.7 : 1.7
                value: editor.selectedEdit ? editor.selectedEdit.factor : 1
                onMoved: value => editor.stage.resizeTouchControl(editor.selected, value)
            }
            Setting {
                visible: editor.selectedEdit !== null && editor.selectedEdit.minOpacity !== undefined
                label: "OPACITY"
                from: editor.selectedEdit ? editor.selectedEdit.minOpacity || 0.02 : 0.02
                to: editor.selectedEdit ? editor.selectedEdit.maxOpacity || 1 : 1
                value: editor.selectedEdit ? editor.selectedEdit.opacity : 1
                onMoved: value => editor.stage.setTouchControlOpacity(editor.selected, value)
            }
        }
    }

    Text {
        anchors.horizontalCenter: toolbar.horizontalCenter
        y: editor.selectedEdit !== null ? 148 : 70
        text: editor.savedText
        color: "#8be08b"
        font.pixelSize: 14
        font.bold: true
    }
}
