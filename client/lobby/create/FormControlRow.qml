// One control of a game's form, drawn as its kind asks.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Loader {
    id: row

    required property int index
    required property string kind
    required property string label
    required property int value
    required property int minimum
    required property int maximum
    required property int step
    required property var choices
    required property bool shown
    readonly property var components: ({ slider: slider, switch: toggle, choice: choice, multiple: multiple })
    signal chosen(int value)

    objectName: "control" + index
    visible: shown
    width: parent ? parent.width : 0
    sourceComponent: components[kind]

    Component {
        id: slider

        LabelledSlider { width: row.width; label: row.label; from: row.minimum; to: row.maximum; step: row.step; value: row.value; onMoved: picked => row.chosen(picked) }
    }
    Component {
        id: toggle

        Switch { objectName: "switch"; text: row.label; checked: row.value !== 0; onToggled: on => row.chosen(on ? 1 : 0) }
    }
    Component {
        id: choice

        Column {
            spacing: 6
            bottomPadding: 8

            Label { width: parent.width; height: 28; text: row.label }
            Tabs { width: parent.width; titles: row.choices.map(title => Ui.digits(title)); current: row.value; onSelected: position => row.chosen(position) }
        }
    }
    Component {
        id: multiple

        Flow {
            spacing: 0
            bottomPadding: 6

            Label { width: parent.width; height: 28; text: row.label }
            Repeater {
                model: row.choices

                Item {
                    id: topic

                    required property int index
                    required property string modelData

                    width: chip.width + 6
                    height: chip.height

                    Chip {
                        id: chip
                        objectName: "chip" + topic.index
                        anchors.left: parent.left
                        text: topic.modelData
                        selected: row.value & (1 << topic.index)
                        onClicked: row.chosen(row.value ^ (1 << topic.index))
                    }
                }
            }
        }
    }
}
