// A role's round emblem, by the number of its `Rolls` value.
import QtQuick
import Pelmix.Ui
import Pelmix.MafiaRoles

Picture {
    property int roll
    property real size: 48

    width: size
    height: size
    source: Roles.iconOf(roll)
}
