// One line of the conversation: the day above it, the sender's portrait and the bubble. A swipe to the right answers it.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window
import Pelmix.Client

Item {
    id: row

    required property ChatWindow chat
    required property string key
    required property MessageBubble bubble
    readonly property var sender: bubble.sender
    readonly property bool showsSender: sender.userId !== undefined
    readonly property real gap: bubble.continues ? 3 : 9
    readonly property bool flashing: flashTime.running
    // From 1 down to 0 while the message is being removed.
    property real presence: bubble.leaving ? 0 : 1

    function flash() {
        flashTime.restart()
    }

    objectName: "message:" + key
    height: (separator.height + gap + box.height) * presence
    opacity: Math.max(0, 1.4 * presence - 0.4)
    enabled: !bubble.leaving
    Component.onCompleted: if (bubble.TakeAppearance()) appear.start()

    Behavior on presence { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutCubic } }
    Timer { id: flashTime; interval: 2000 }
    ParallelAnimation {
        id: appear

        NumberAnimation { target: box; property: "opacity"; from: 0; to: 1; duration: 175 }
        NumberAnimation { target: box; property: "scale"; from: 0.85; to: 1; duration: Theme.smooth; easing { type: Easing.OutBack; overshoot: 1.3 } }
    }

    Loader {
        id: separator

        width: parent.width
        height: active ? 38 : 0
        active: row.bubble.separator !== ""
        sourceComponent: Item { DayLabel { objectName: "day"; anchors.horizontalCenter: parent.horizontalCenter; y: 12; text: row.bubble.separator } }
    }
    Rectangle {
        objectName: "highlight"
        anchors { left: parent.left; right: parent.right; top: box.top; bottom: box.bottom; topMargin: -2; bottomMargin: -2 }
        visible: opacity > 0
        opacity: row.flashing ? 1 : row.bubble.searchMarked ? 0.68 : 0
        color: Theme.alpha(Theme.gold, 0.22)

        Behavior on opacity { NumberAnimation { duration: 180 } }
    }
    MouseArea {
        id: gesture

        readonly property real replyDistance: 60
        property point pressedAt
        property bool swiped

        anchors { left: parent.left; right: parent.right; top: box.top; bottom: box.bottom }
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: mouse => {
            pressedAt = Qt.point(mouse.x, mouse.y)
            swiped = false
        }
        onPositionChanged: mouse => {
            const dx = mouse.x - pressedAt.x
            if (swiped || dx < replyDistance || dx <= 1.5 * Math.abs(mouse.y - pressedAt.y))
                return
            swiped = true
            row.chat.composer.StartReplyTo(row.bubble)
        }
        onClicked: if (!swiped) row.chat.menu.OnBubbleClicked(row.bubble)
    }
    Loader {
        anchors { right: parent.right; rightMargin: 8; top: box.top }
        active: row.showsSender && !row.bubble.continues
        sourceComponent: TapArea {
            objectName: "senderAvatar"
            width: 34
            height: 34
            onClicked: row.chat.OpenProfile(row.sender.userId)

            UserAvatar { visible: !row.sender.hasPicture; size: 34; userId: row.sender.userId; name: row.sender.name }
            Avatar { objectName: "portrait"; visible: row.sender.hasPicture; size: 34; image: row.bubble.senderPicture }
        }
    }
    BubbleBox {
        id: box

        x: row.bubble.own ? row.width - width - 10 : row.showsSender ? 48 : 10
        y: separator.height + row.gap
        maxWidth: Math.min(320, row.width - 90)
        chat: row.chat
        bubble: row.bubble
        senderName: row.showsSender && !row.bubble.continues ? row.sender.name : ""
    }
}
