// A row of the match-settings panel: its label at the reading edge and its control at the other.
import QtQuick
import Pelmix.Ui

Item {
    id: row

    property string label
    property color accent: "#299eff"
    // Runs from 0 to 1 as the panel opens; each row starts a little after the one above.
    property real intro: 1

    width: parent ? parent.width : 0
    height: 62
    opacity: intro
    transform: Scale { origin.y: row.height / 2; yScale: 0.85 + 0.15 * row.intro }

    Plate {
        anchors.fill: parent
        radius: 16
        colors: ["#0bffffff", "#0bffffff"]
    }
    Label {
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        width: parent.width * 0.42
        text: row.label
        size: 17
        bold: true
    }
}
