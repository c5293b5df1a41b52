// One clan: logo, name, stars and figures.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client
import Pelmix.ChatKit
import Pelmix.Chat.Lists

ListRow {
    id: row

    required property string clanId
    required property string clanName
    required property int weekScore
    required property int stability
    required property int stars
    required property int city
    required property int members

    objectName: "clan:" + clanId
    height: 78

    UserAvatar {
        anchors { left: parent.left; leftMargin: Theme.margin; verticalCenter: parent.verticalCenter }
        userId: row.clanId
        name: row.clanName
        icon: "shield"
        size: 52
        radius: 15
    }
    Column {
        anchors { left: parent.left; leftMargin: row.textInset; right: parent.right; rightMargin: Theme.margin }
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        RowLayout {
            width: parent.width
            spacing: 0

            NameLabel { objectName: "name"; Layout.fillWidth: true; Layout.rightMargin: 6; text: row.clanName; size: 16; bold: true }
            Repeater {
                model: 5

                Icon { required property int index; name: "star"; size: 15; color: index < row.stars ? Theme.gold : Theme.line }
            }
        }
        Row {
            anchors.left: parent.left
            spacing: 5

            Tag { objectName: "members"; icon: "account-multiple"; text: row.members }
            Tag { text: "امتیاز هفته " + row.weekScore; tint: Theme.gold }
            Tag { text: "پایداری " + row.stability; tint: Theme.info }
            Tag { visible: row.city !== 0; icon: "city"; text: row.city; tint: Theme.muted }
        }
    }
}
