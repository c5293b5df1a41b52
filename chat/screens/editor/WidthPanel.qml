// The brush's widths, offered when a drawing tool is pressed.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Editor

PanelReveal {
    id: panel

    required property ImageEditorScreen editor
    readonly property var multipliers: ({ thin: 0.55, medium: 1, thick: 1.8, extraThick: 2.8 })

    objectName: "widths"
    width: choices.width + 16
    height: 56
    shown: editor.widthPanelOpen

    Card { anchors.fill: parent; radius: height / 2; color: Theme.raised }
    Row {
        id: choices
        anchors.centerIn: parent
        spacing: 6

        Repeater {
            model: Object.keys(panel.multipliers)

            TapArea {
                id: choice

                required property string modelData
                readonly property real multiplier: panel.multipliers[modelData]

                objectName: modelData
                width: Theme.touch
                height: Theme.touch
                onClicked: panel.editor.OnWidthChosen(multiplier)

                Rectangle {
                    anchors.fill: parent
                    visible: choice.multiplier === panel.editor.widthMultiplier
                    radius: width / 2
                    color: Theme.alpha(Theme.gold, 0.16)
                    border.color: Theme.gold
                }
                Rectangle { anchors.centerIn: parent; width: 10 * choice.multiplier; height: width; radius: width / 2; color: panel.editor.color }
            }
        }
    }
}
