// A number with "minus" and "plus" buttons. The presenter answers `moved` by changing `value`.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: stepper

    property int from: 0
    property int to: 99
    property int step: 1
    property int value: 0
    property string text: value
    signal moved(int value)

    implicitWidth: 2 * Theme.touch + Math.max(44, label.implicitWidth + 8)
    implicitHeight: Theme.touch
    radius: height / 2
    color: Theme.sunken
    border.color: Theme.line

    IconButton {
        objectName: "plus"
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        enabled: stepper.value < stepper.to
        icon: "plus"; size: 34; fill: Theme.raised; color: Theme.gold
        onClicked: stepper.moved(Math.min(stepper.to, stepper.value + stepper.step))
    }
    Label { id: label; anchors.centerIn: parent; text: stepper.text; digits: true; bold: true; size: 17 }
    IconButton {
        objectName: "minus"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        enabled: stepper.value > stepper.from
        icon: "minus"; size: 34; fill: Theme.raised; color: Theme.gold
        onClicked: stepper.moved(Math.max(stepper.from, stepper.value - stepper.step))
    }
}
