// The settings screen: its tabs along the top, the shown window's rows (a choice stepped with its arrows, or a
// slider with its value), and Apply, Defaults and Back. Back applies what was changed.
import QtQuick
import Pelmix.Shooter

Rectangle {
    id: screen

    required property ShooterStage stage
    readonly property var model: stage ? stage.menus.settings : ({})

    visible: screen.model.open === true
    color: "#e0080c12"
    MouseArea { anchors.fill: parent }

    Column {
        anchors.centerIn: parent
        spacing: 16
        // Narrower screens draw it smaller, all of it in view.
        scale: Math.min(1, (screen.width - 16) / width, (screen.height - 16) / height)
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "SETTINGS"
            color: "#e0b040"
            font.pixelSize: 26
            font.bold: true
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Repeater {
                model: screen.model.windows || []
                HudButton {
                    required property var modelData
                    required property int index
                    objectName: "settingsTab" + index
                    width: 150
                    label: modelData.name
                    // The shown window's tab stays lit.
                    color: modelData.pressable ? "#cc1c2430" : "#e0b040"
                    onClicked: if (modelData.pressable) screen.stage.menus.showSettingsWindow(index)
                }
            }
        }
        Column {
            id: rows
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            // As tall in every window as in the longest, so that the tabs and buttons stay where the finger found
            // them while it goes from window to window.
            height: Math.max(implicitHeight, (screen.model.mostRows || 0) * (48 + spacing) - spacing)
            // By count, so that a row under the finger stays while its value changes: a new list of rows made
            // every delegate anew, and a slider's drag ended at its first step.
            Repeater {
                model: (screen.model.rows || []).length
                Rectangle {
                    id: row
                    required property int index
                    readonly property var modelData: screen.model.rows[index]
                    objectName: "setting:" + modelData.key
                    width: 520
                    height: 48
                    radius: 6
                    color: "#cc1c2430"
                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.label
                        color: "white"
                        font.pixelSize: 16
                        font.bold: true
                    }
                    // A choice: its option between two arrows.
                    Row {
                        visible: row.modelData.kind === "choice"
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        HudButton {
                            objectName: "previous"
                            width: 36
                            height: 34
                            label: "<"
                            onClicked: screen.stage.menus.stepSetting(row.modelData.key, false)
                        }
                        Text {
                            objectName: "value"
                            width: 110
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: row.modelData.text
                            color: "#e0b040"
                            font.pixelSize: 16
                            font.bold: true
                        }
                        HudButton {
                            objectName: "next"
                            width: 36
                            height: 34
                            label: ">"
                            onClicked: screen.stage.menus.stepSetting(row.modelData.key, true)
                        }
                    }
                    // A slider: a track pressed or dragged along, and its value.
                    Row {
                        visible: row.modelData.kind === "slider"
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Item {
                            id: track
                            objectName: "track"
                            width: 200
                            height: 34
                            readonly property real span: (row.modelData.max || 1) - (row.modelData.min || 0)
                            readonly property real fraction: span > 0
                                ? Math.max(0, Math.min(1, ((row.modelData.value || 0) - row.modelData.min) / span)) : 0
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                height: 6
                                radius: 3
                                color: "#40ffffff"
                                Rectangle {
                                    width: parent.width * track.fraction
                                    height: parent.height
                                    radius: 3
                                    color: "#e0b040"
                                }
                            }
                            Rectangle {
                                x: track.fraction * (track.width - width)
                                anchors.verticalCenter: parent.verticalCenter
                                width: 18
                                height: 18
                                radius: 9
                                color: "white"
                            }
                            MouseArea {
                                anchors.fill: parent
                                function slide(x) {
                                    const fraction = Math.max(0, Math.min(1, x / track.width));
                                    const step = row.modelData.step || 0.1;
                                    const value = row.modelData.min + Math.round(fraction * track.span / step) * step;
                                    screen.stage.menus.slideSetting(row.modelData.key, value);
                                }
                                onPressed: mouse => slide(mouse.x)
                                onPositionChanged: mouse => { if (pressed) slide(mouse.x); }
                            }
                        }
                        Text {
                            width: 60
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignRight
                            text: row.modelData.text
                            color: "#e0b040"
                            font.pixelSize: 16
                            font.bold: true
                        }
                    }
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            HudButton {
                objectName: "settingsApply"
                width: 160
                label: "APPLY"
                onClicked: screen.stage.menus.applySettings()
            }
            HudButton {
                objectName: "settingsDefaults"
                width: 160
                label: "DEFAULTS"
                onClicked: screen.stage.menus.revertSettings()
            }
            HudButton {
                objectName: "settingsBack"
                width: 160
                label: "BACK"
                onClicked: screen.stage.menus.openSettings(false)
            }
        }
    }
}
