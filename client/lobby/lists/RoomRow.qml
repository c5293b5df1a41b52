// One room of the list. A Mafia room also shows its clan, its stars and whether it is a duel.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Lobby

TapArea {
    id: row

    required property string roomId
    required property bool isMafia
    required property string creator
    required property string moderatorName
    required property string panelInfo
    required property string moderatorId
    required property string clanId
    required property int users
    required property int capacity
    required property int ready
    required property int level
    required property int stars
    required property bool duel
    // The room has left the list: the row keeps its place, greyed, and opens nothing.
    required property bool gone
    signal clanClicked

    objectName: "room:" + roomId
    height: 92
    enabled: !gone

    Card { anchors.fill: parent; color: row.pressed ? Theme.raised : Theme.card }
    UserAvatar {
        id: avatar
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        opacity: row.gone ? 0.45 : 1
        size: 52
        userId: row.moderatorId
        name: row.moderatorName
    }
    Column {
        id: texts
        opacity: row.gone ? 0.45 : 1
        anchors { left: avatar.right; right: end.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 3

        Label { objectName: "creator"; width: parent.width; text: row.creator; bold: true }
        Label {
            objectName: "info"
            width: parent.width
            text: (row.isMafia ? "صندلی / آماده / حاضر:  " : "") + row.panelInfo.trim()
            digits: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            size: Theme.caption
            color: Theme.muted
        }
        Tag { objectName: "gone"; anchors.left: parent.left; visible: row.gone; icon: "close-circle-outline"; text: "دیگر باز نیست"; tint: Theme.muted }
        Row {
            anchors.left: parent.left
            visible: !row.isMafia && !row.gone
            spacing: 5

            Tag { icon: "account-multiple"; text: row.users + " نفر"; tint: Theme.info }
            Tag { icon: "seat-recline-normal"; text: row.capacity + " صندلی"; tint: Theme.muted }
            Tag { objectName: "ready"; icon: "check"; text: row.ready + " آماده"; tint: Theme.success }
        }
        Row {
            anchors.left: parent.left
            visible: row.isMafia && !row.gone
            spacing: 5

            Tag { text: "سطح " + row.level; tint: Theme.gold }
            Tag { objectName: "duel"; visible: row.duel; icon: "sword"; text: "دوئل"; tint: Theme.danger }
        }
    }
    Item {
        id: end
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        opacity: row.gone ? 0.45 : 1
        width: row.isMafia ? 72 : 36

        Icon { anchors.centerIn: parent; visible: !row.isMafia; name: "chevron-left"; color: Theme.faint }
        Column {
            anchors.centerIn: parent
            visible: row.isMafia

            TapArea {
                objectName: "clan"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.touch
                height: Theme.touch
                enabled: row.clanId !== ""
                onClicked: row.clanClicked()

                UserAvatar { anchors.centerIn: parent; size: 38; radius: 11; userId: row.clanId; icon: "shield"; opacity: row.clanId ? 1 : 0.4 }
            }
            Stars { anchors.horizontalCenter: parent.horizontalCenter; count: row.stars }
        }
    }
}
