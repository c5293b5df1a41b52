// A member of the clan, or somebody who asks to be one. Its children stand at its far end.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client

TapArea {
    id: row

    required property string userId
    required property string name
    required property int level
    required property bool isAdmin
    required property bool isOwner
    default property alias controls: trailing.data

    objectName: "user:" + userId
    height: 64

    data: Card {
        anchors.fill: parent
        color: row.pressed ? Theme.raised : Theme.card

        RowLayout {
            anchors { fill: parent; leftMargin: 10; rightMargin: 8 }
            spacing: 10

            UserAvatar { userId: row.userId; name: row.name; size: 44 }
            Column {
                Layout.fillWidth: true

                Label { width: parent.width; text: row.name; bold: true }
                Label { width: parent.width; text: "سطح " + row.level; digits: true; size: Theme.caption; color: Theme.muted }
            }
            Tag {
                objectName: "admin"
                visible: row.isAdmin
                icon: row.isOwner ? "crown" : "account-star"
                text: row.isOwner ? "مالک" : "ادمین"
                tint: row.isOwner ? Theme.gold : Theme.info
            }
            Row { id: trailing }
        }
    }
}
