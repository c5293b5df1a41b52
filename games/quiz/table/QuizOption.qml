// One answer: white while open, yellow when chosen or shown, grey when removed, green for the answer, red for a wrong
// choice.
import QtQuick
import Pelmix.Ui

TapArea {
    id: option

    property string label
    property string look: "white"
    readonly property var fills: ({
        white: [Theme.raised, Theme.card], gray: [Theme.sunken, Theme.sunken], yellow: [Theme.goldLight, Theme.gold],
        green: ["#5fe09a", Theme.success], red: ["#ff7d8c", Theme.danger]
    })
    readonly property bool dark: look === "white" || look === "gray"

    implicitHeight: 50

    PressFeedback { area: option; target: face }
    Plate {
        id: face
        anchors.fill: parent
        colors: option.fills[option.look] ?? option.fills.white
        borderColor: option.look === "white" ? Theme.line : "transparent"
        thickness: 1

        Behavior on opacity { NumberAnimation { duration: Theme.quick } }
        opacity: option.look === "gray" ? 0.55 : 1
    }
    Label {
        anchors { fill: parent; leftMargin: 14; rightMargin: 14 }
        text: option.label
        bold: true
        centered: true
        verticalAlignment: Text.AlignVCenter
        color: option.dark ? (option.look === "gray" ? Theme.faint : Theme.text) : Theme.inkOnGold
    }
}
