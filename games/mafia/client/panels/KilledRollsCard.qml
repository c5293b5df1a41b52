// The answer to a status query: who has left the game, by side.
import QtQuick
import Pelmix.Ui
import Pelmix.MafiaRoles
import Pelmix.MafiaPanels

EmblemCard {
    id: card

    required property ResultPanels panels
    readonly property bool empty: panels.killedCitizens.count + panels.killedOthers.count === 0

    component Side: Column {
        property alias heading: heading.text
        property alias tint: heading.color
        property alias model: rows.model

        width: (parent.width - parent.spacing) / 2
        spacing: 6

        Label { id: heading; width: parent.width; bold: true; centered: true }
        Repeater {
            id: rows

            Rectangle {
                id: row
                required property string label
                required property int roll
                width: parent.width
                height: 50
                radius: Theme.radius
                color: Theme.sunken

                RoleEmblem { anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter } roll: row.roll; size: 38 }
                Label { objectName: "label"; anchors { fill: parent; leftMargin: 52; rightMargin: 4 } text: row.label; digits: true; wrap: true; size: Theme.small }
            }
        }
        Label { width: parent.width; height: 50; visible: rows.count === 0; text: "هیچ‌کس"; centered: true; color: Theme.faint }
    }

    icon: "ghost"
    title: "استعلام وضعیت"
    subtitle: empty ? "هنوز کسی از بازی خارج نشده است" : "این‌ها از بازی خارج شده‌اند"

    Row {
        width: parent.width
        visible: !card.empty
        spacing: Theme.gap

        Side { objectName: "citizens"; heading: "شهروندان"; tint: Theme.success; model: card.panels.killedCitizens }
        Side { objectName: "others"; heading: "مافیا و مستقل"; tint: Theme.danger; model: card.panels.killedOthers }
    }
}
