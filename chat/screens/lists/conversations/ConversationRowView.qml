// One conversation: portrait, name, last message, date, and its marks. A private one can be held for its menu.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.ChatKit
import Pelmix.Chat.Lists

ListRow {
    id: row

    required property ChatListManager list
    required property string peerId
    required property bool isGroup
    required property string title
    required property string lastMessage
    required property string dateText
    required property int unread
    required property bool mention
    required property bool typing
    required property bool pinned
    required property int status
    required property int follow
    readonly property bool selected: !isGroup && list.selection.selected.includes(peerId)
    readonly property bool followable: PlayerStatusStyle.canBeFollowed(status)

    // A press that wanders further than this is no long press.
    readonly property real slop: 24
    property point pressedAt
    property bool wandered: false

    objectName: "row:" + peerId
    holdable: !isGroup && !wandered
    pressAndHoldInterval: 450
    onPressed: mouse => pressedAt = Qt.point(mouse.x, mouse.y)
    onPositionChanged: mouse => wandered = wandered || Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) > slop
    onPressedChanged: wandered = false
    onHeld: list.selection.OnRowLongPressed(peerId)
    onClicked: list.OnRowTapped(peerId, isGroup)

    Rectangle { anchors.fill: parent; visible: row.pinned; color: Theme.alpha(Theme.raised, 0.28) }
    Rectangle {
        anchors { fill: parent; margins: 3; leftMargin: 6; rightMargin: 6 }
        opacity: row.selected ? 1 : 0
        radius: Theme.radius
        color: Theme.alpha(Theme.gold, 0.1)
        border.color: Theme.gold
        Behavior on opacity { NumberAnimation { duration: UiAnim.fast * 1000 } }
    }
    PresenceAvatar {
        id: avatar
        userId: row.peerId
        name: row.title
        status: row.status
        showsPresence: !row.isGroup && !row.selected
    }
    Rectangle {
        id: check
        objectName: "selected"
        anchors { right: avatar.right; bottom: avatar.bottom; margins: -4 }
        visible: row.selected
        width: 24
        height: 24
        radius: 12
        color: Theme.gold
        border { color: Theme.ground; width: 2 }

        PopIn { target: check }
        IconImage { anchors.centerIn: parent; kind: IconKind.Check; size: 16; color: Theme.inkOnGold }
    }
    RowLayout {
        anchors { left: parent.left; leftMargin: row.textInset; right: parent.right; rightMargin: Theme.margin }
        y: 2
        height: Theme.touch
        spacing: 8

        NameLabel { objectName: "title"; Layout.fillWidth: true; text: row.title; size: 16; bold: true }
        Label { objectName: "date"; visible: !row.followable; text: row.dateText; size: Theme.caption; color: row.unread > 0 ? Theme.gold : Theme.muted }
        FollowButton { visible: row.followable; follow: row.follow; onClicked: row.list.FollowClicked(row.peerId) }
    }
    RowLayout {
        anchors { left: parent.left; leftMargin: row.textInset; right: parent.right; rightMargin: Theme.margin }
        y: 39
        height: 24
        spacing: 6

        Label {
            objectName: "preview"
            Layout.fillWidth: true
            // A row without a line: a group with no messages yet, or a message with neither a text nor any media.
            text: row.typing ? "در حالِ نوشتن…" : row.lastMessage || (row.isGroup ? "گروه" : "📎 پیوست")
            size: Theme.small
            color: row.typing ? Theme.turquoise : Theme.muted
        }
        IconImage {
            id: pin
            objectName: "pin"
            visible: row.pinned
            kind: IconKind.Pin
            size: 17
            color: Theme.muted

            PopIn { target: pin }
        }
        Icon { objectName: "mention"; visible: row.mention; name: "at"; size: 19; color: Theme.gold }
        Badge { objectName: "unread"; count: row.unread; limit: 9999; implicitHeight: 21; color: Theme.gold; ink: Theme.inkOnGold }
    }
}
