// A whole-number slider under its name and its value.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Item {
    id: control

    property string label
    property string shownValue: value
    property alias from: slider.from
    property alias to: slider.to
    property alias step: slider.step
    property alias value: slider.value
    signal moved(int value)

    width: parent.width
    height: slider.y + slider.height - 4

    Label { id: name; anchors { left: parent.left; right: number.left } height: 28; text: control.label }
    Label { id: number; objectName: "value"; anchors.right: parent.right; height: 28; text: control.shownValue; digits: true; bold: true; size: 17; color: Theme.gold }
    Slider { id: slider; objectName: "slider"; y: name.height - 6; width: parent.width; step: 1; onMoved: picked => control.moved(picked) }
}
