// A role's emblem, name and help text.
import QtQuick
import Pelmix.Ui
import Pelmix.MafiaRoles

EmblemCard {
    id: card

    readonly property var lines: Roles.abilityOf(roll).split("\n")

    title: roll ? Roles.nameOf(roll) : ""
    subtitle: roll ? lines[0] : ""

    Repeater {
        model: card.roll ? card.lines.slice(1) : card.lines

        Label {
            required property string modelData
            width: parent.width
            text: modelData
            wrap: true
            bold: modelData.endsWith(":")
            size: 14
            color: bold ? Theme.gold : Theme.text
        }
    }
}
