// A scenario's name and size over the emblems of its roles: in one overlapping strip, or `large` and named.
import QtQuick
import Pelmix.Ui
import Pelmix.MafiaRoles

TapArea {
    id: summary

    property string name
    property var rolls: []
    property bool large: false
    readonly property int perRow: large ? (rolls.length > 10 ? 6 : 5) : Math.max(10, rolls.length)
    readonly property real emblemSize: large ? (rolls.length > 12 ? 38 : 48) : 28

    implicitHeight: emblems.y + emblems.height

    Label { id: title; objectName: "name"; anchors { left: parent.left; right: count.left; rightMargin: 8 } height: summary.large ? 34 : 26; text: summary.name; size: summary.large ? Theme.title : Theme.body; bold: true }
    Tag { id: count; anchors { right: parent.right; verticalCenter: title.verticalCenter } icon: "account-multiple"; text: summary.rolls.length + " بازیکن" }
    Grid {
        id: emblems
        anchors { left: parent.left; top: title.bottom; topMargin: 4 }
        columns: summary.perRow
        rowSpacing: 4

        Repeater {
            model: summary.rolls.length

            Column {
                id: place
                required property int index
                readonly property int roll: summary.rolls[index] ?? 0
                width: summary.width / summary.perRow

                RoleEmblem { anchors.horizontalCenter: parent.horizontalCenter; roll: place.roll; size: summary.emblemSize }
                Label { width: parent.width; visible: summary.large; text: Roles.nameOf(place.roll); centered: true; size: 10; color: Theme.muted }
            }
        }
    }
}
