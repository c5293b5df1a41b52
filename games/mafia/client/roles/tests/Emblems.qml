import QtQuick
import Pelmix.Ui
import Pelmix.MafiaRoles

Flow {
    anchors { fill: parent; margins: 4 }

    Repeater {
        model: 112
        Column {
            required property int index
            width: 49
            RoleEmblem { objectName: "emblem"; roll: parent.index + 1; size: 44; anchors.horizontalCenter: parent.horizontalCenter }
            Label { width: 49; height: 8; text: Roles.nameOf(parent.index + 1); font.pixelSize: 6; horizontalAlignment: Text.AlignHCenter }
        }
    }
}
