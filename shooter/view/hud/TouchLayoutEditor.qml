// The touch layout's editor: a mark over every control of the player's group, which the touch canvas draws under it,
// pressed to select it (pressed again, to let it go) and dragged to a new place. The selected control's window sets its size and opacity within its limits,
// moves it a step at a time and puts it back where it first stood; its panel folds. Save keeps the layout for the next
// matches and closes, Reset puts every control back to its default and saves at once, Cancel puts them back as they
// were at the opening and closes.
import QtQuick
import Pelmix.Shooter

Rectangle {
    id: editor

    objectName: "layoutEditor"
    required property ShooterStage stage
    readonly property var touch: stage.touch.canvas || ({})
    readonly property var window: touch.window || ({})
    property string savedText: ""

    visible: touch.editing === true
    // The scene dimmed; the controls under the marks stay clear.
    color: "#40080c12"
    MouseArea { anchors.fill: parent }

    // A mark as the editor copies it over each control, which shows through it: the control's outline, tinted green
    // as it is selected, its corners while selected, and its name on a tag at its foot, as wide as the mark allows
    // and wrapped on two lines where it needs them. Pressed, it selects its control (pressed again, lets it go);
    // dragged, it moves it.
    Component {
        id: markUITemplate
        Item {
            id: mark
            required property var modelData
            objectName: modelData.name
            x: modelData.x - width / 2
            y: modelData.y - height / 2
            width: modelData.size
            height: modelData.size
            // The outline's four bars.
            Repeater {
                id: coloredUI
                model: mark.modelData.frame
                delegate: Rectangle {
                    required property var modelData
                    x: modelData.x
                    y: modelData.y
                    width: modelData.w
                    height: modelData.h
                    color: mark.modelData.tint
                }
            }
            Item {
                id: selectedUI
                anchors.fill: parent
                visible: mark.modelData.selected === true
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 3
                    color: "#2240e070"
                }
                Repeater {
                    model: 4
                    delegate: Rectangle {
                        required property int index
                        width: 10
                        height: 10
                        radius: 2
                        color: "#40e070"
                        x: index % 2 === 0 ? -4 : mark.width - 6
                        y: index < 2 ? -4 : mark.height - 6
                    }
                }
            }
            Rectangle {
                objectName: "markTag"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.bottom
                width: label.width + 8
                height: label.height + 2
                radius: 3
                color: "#dd141a20"
                border.color: mark.modelData.tint
                Text {
                    id: label
                    objectName: "markLabel"
                    anchors.centerIn: parent
                    // No wider than the mark with its margins: a neighbour's tag keeps its room.
                    width: Math.min(implicitWidth, Math.max(36, mark.width))
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    text: mark.modelData.label || mark.modelData.key
                    color: "white"
                    font.pixelSize: 10
                    font.bold: true
                }
            }
            MouseArea {
                id: drag
                anchors.fill: parent
                property point grab
                onPressed: mouse => {
                    grab = Qt.point(mouse.x - width / 2, mouse.y - height / 2);
                    editor.stage.touch.selectControl(mark.modelData.key);
                }
                onPositionChanged: mouse => {
                    const centre = mapToItem(editor, mouse.x - grab.x, mouse.y - grab.y);
                    editor.stage.touch.moveControl(mark.modelData.key, centre.x, centre.y);
                }
            }
        }
    }

    Item {
        id: marksPanel
        anchors.fill: parent
        Repeater {
            model: editor.visible ? editor.touch.marks : []
            delegate: markUITemplate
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
            onClicked: editor.savedText = editor.stage.touch.applyLayout() ? "" : "NOT SAVED"
        }
        HudButton {
            objectName: "layoutReset"
            width: 120
            label: "RESET"
            onClicked: editor.stage.touch.resetLayout()
        }
        HudButton {
            objectName: "layoutCancel"
            width: 120
            label: "CANCEL"
            onClicked: {
                editor.savedText = "";
                editor.stage.touch.cancelLayout();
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

    // A small square button of the window: an arrow pointing its way, or a word.
    component Step: Rectangle {
        id: step
        property int direction: 0
        property string label: ""
        signal clicked
        width: label === "" ? 30 : 60
        height: 28
        radius: 5
        color: press.pressed ? "#e0b040" : "#cc1c2430"
        border.color: "#e0b040"
        Canvas {
            visible: step.label === ""
            anchors.centerIn: parent
            width: 14
            height: 14
            rotation: step.direction === 1 ? 0 : step.direction === 2 ? -90 : step.direction === -1 ? 180 : 90
            onPaint: {
                const context = getContext("2d");
                context.fillStyle = "white";
                context.beginPath();
                context.moveTo(2, 1);
                context.lineTo(13, 7);
                context.lineTo(2, 13);
                context.closePath();
                context.fill();
            }
        }
        Text {
            visible: step.label !== ""
            anchors.centerIn: parent
            text: step.label
            color: "white"
            font.pixelSize: 13
            font.bold: true
        }
        MouseArea {
            id: press
            anchors.fill: parent
            onClicked: step.clicked()
        }
    }

    // The selected control's window: what it may change, within its limits; its panel folds under its title.
    Rectangle {
        id: properties
        objectName: "layoutProperties"
        readonly property var size: editor.window.size || ({})
        readonly property var fade: editor.window.opacity || ({})
        // On the half of the screen away from its control, so that the control stays in sight.
        readonly property var mark: {
            for (const each of (editor.touch.marks || [])) {
                if (each.key === editor.window.key) return each;
            }
            return null;
        }
        visible: editor.window.shown === true
        x: mark && mark.x > editor.width / 2 ? 14 : editor.width - width - 14
        y: 68
        width: title.width + 24
        height: (editor.window.panel === false ? title.height : props.height + title.height + 8) + 16
        radius: 6
        color: "#cc141a20"
        border.color: "#40e070"
        Row {
            id: title
            x: 12
            y: 8
            height: 30
            spacing: 6
            Text {
                width: Math.max(56, implicitWidth)
                anchors.verticalCenter: parent.verticalCenter
                text: editor.window.label || (editor.window.key || "").toUpperCase()
                color: "#8be08b"
                font.pixelSize: 14
                font.bold: true
            }
            Step { objectName: "layoutLeft"; direction: -1; onClicked: editor.stage.touch.stepControl(-1) }
            Step { objectName: "layoutUp"; direction: 2; onClicked: editor.stage.touch.stepControl(2) }
            Step { objectName: "layoutDown"; direction: -2; onClicked: editor.stage.touch.stepControl(-2) }
            Step { objectName: "layoutRight"; direction: 1; onClicked: editor.stage.touch.stepControl(1) }
            Step {
                objectName: "layoutControlReset"
                label: "RESET"
                onClicked: editor.stage.touch.resetControl()
            }
            Step {
                objectName: "layoutFold"
                direction: editor.window.icon === "panel-hidden" ? -2 : 2
                onClicked: editor.stage.touch.toggleWindow()
            }
        }
        Column {
            id: props
            visible: editor.window.panel !== false
            x: 12
            anchors.top: title.bottom
            anchors.topMargin: 8
            spacing: 6
            Setting {
                visible: properties.size.shown === true
                label: "SIZE"
                from: properties.size.min || 0.5
                to: properties.size.max || 1.7
                value: properties.size.value === undefined ? 1 : properties.size.value
                onMoved: value => editor.stage.touch.resizeControl(editor.window.key, value)
            }
            Setting {
                visible: properties.fade.shown === true
                label: "OPACITY"
                from: properties.fade.min || 0.02
                to: properties.fade.max || 1
                value: properties.fade.value === undefined ? 1 : properties.fade.value
                onMoved: value => editor.stage.touch.setControlOpacity(editor.window.key, value)
            }
        }
    }

    Text {
        anchors.horizontalCenter: toolbar.horizontalCenter
        y: properties.visible ? properties.y + properties.height + 8 : 70
        text: editor.savedText
        color: "#8be08b"
        font.pixelSize: 14
        font.bold: true
    }
}
