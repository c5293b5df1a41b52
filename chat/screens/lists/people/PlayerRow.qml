// One player: portrait, name and presence, with the buttons that his page offers.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.ChatKit
import Pelmix.Chat.Lists

ListRow {
    id: row

    required property PlayerListManager players
    required property string userId
    required property string username
    required property string subtitle
    required property string lastSeen
    required property int status
    required property int follow
    required property bool isRequest
    property bool isRecent: false
    // The server reports the presence of friends only.
    readonly property bool knowsPresence: status !== PlayerStatusStyle.Offline || !(isRecent || isRequest)
    readonly property string presence: lastSeen ? "آخرین بازدید " + lastSeen : PlayerStatusStyle.label(status)

    objectName: "row:" + userId
    onClicked: isRecent ? players.RecentClicked(userId) : players.RowClicked(userId)

    PresenceAvatar { userId: row.userId; name: row.username; status: row.status; showsPresence: row.knowsPresence }
    RowLayout {
        anchors { fill: parent; leftMargin: row.textInset; rightMargin: 12 }
        spacing: 4

        Column {
            Layout.fillWidth: true

            NameLabel { objectName: "name"; width: parent.width; text: row.username; size: 16; bold: true }
            Label {
                objectName: "detail"
                width: parent.width
                visible: text !== ""
                text: row.subtitle || (row.knowsPresence ? row.presence : "")
                size: Theme.small
                color: row.subtitle || row.status === PlayerStatusStyle.Offline ? Theme.muted : PlayerStatusStyle.lightColor(row.status)
            }
        }
        FollowButton {
            visible: !row.isRequest && PlayerStatusStyle.canBeFollowed(row.status)
            follow: row.follow
            onClicked: row.players.FollowClicked(row.userId, row.follow)
        }
        IconButton { objectName: "accept"; visible: row.isRequest; icon: "check"; fill: Theme.turquoise; color: Theme.ground; onClicked: row.players.AcceptClicked(row.userId) }
        IconButton { objectName: "reject"; visible: row.isRequest; icon: "close"; fill: Theme.raised; color: Theme.danger; onClicked: row.players.RejectClicked(row.userId) }
        IconButton { objectName: "delete"; visible: row.isRecent; icon: "delete"; size: 36; color: Theme.faint; onClicked: row.players.DeleteClicked(row.userId) }
    }
}
