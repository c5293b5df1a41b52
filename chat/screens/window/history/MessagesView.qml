// The bubbles, growing upwards from the newest, with the floating day and the way back down.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Item {
    id: area

    required property ChatWindow chat
    readonly property Pager pager: chat.pager

    ListView {
        id: list

        // The bubble that must stay where it is while others are added.
        property string anchorKey
        property real anchorOffset
        readonly property bool nearBottom: atYEnd || originY + contentHeight - height - contentY < 80
        // The message that a jump has brought into view. Away from the view the rows' heights are only guessed, and when
        // the rows round the message learn theirs the list may shift or even clamp to its end; the message is put back
        // until the player moves the list, rows come, or the message goes.
        property string heldKey
        property bool holding: false

        function rowAt(share: real): Item {
            return itemAt(width / 2, contentY + height * share)
        }

        function hold() {
            if (!heldKey || holding || glide.running || moving)
                return
            const index = model.IndexOf(heldKey)
            if (index < 0) {
                heldKey = ""
                return
            }
            holding = true
            positionViewAtIndex(index, ListView.Center)
            holding = false
        }

        function noteAnchor() {
            heldKey = ""
            const row = glide.running ? null : rowAt(0.5) ?? rowAt(0.85)
            anchorKey = row ? row.key : ""
            anchorOffset = row ? row.y + row.height - contentY : 0
        }

        function keepAnchor() {
            forceLayout()
            const index = anchorKey ? model.IndexOf(anchorKey) : -1
            anchorKey = ""
            if (index < 0)
                return
            if (!itemAtIndex(index))
                positionViewAtIndex(index, ListView.Center)
            const row = itemAtIndex(index)
            contentY = row.y + row.height - anchorOffset
        }

        // `place` puts the view where it should end; a long way is cut to its last screenful.
        function scroll(place, smooth: bool, flashKey: string) {
            glide.stop()
            heldKey = ""
            const from = contentY
            place()
            glide.flashKey = flashKey
            glide.from = Math.max(contentY - height, Math.min(contentY + height, from))
            glide.to = contentY
            glide.settle = place
            smooth && Math.abs(glide.to - glide.from) >= 1 ? glide.start() : glide.arrive()
        }

        objectName: "messages"
        anchors.fill: parent
        clip: true
        currentIndex: -1
        verticalLayoutDirection: ListView.BottomToTop
        boundsBehavior: Flickable.StopAtBounds
        model: area.chat.messages.rows
        delegate: MessageRow { width: list.width; chat: area.chat }
        header: PageButton { width: list.width; name: "loadNewer"; text: "پیام‌های جدیدتر"; offered: area.pager.hasNewer; loading: area.pager.loading; onClicked: area.pager.OnLoadNewerButton() }
        // Its height stays when the last page has come, or the view would be pushed along.
        footer: PageButton { width: list.width; height: 54; name: "loadMore"; text: "پیام‌های قدیمی‌تر"; offered: area.pager.hasOlder; loading: area.pager.loading; onClicked: area.pager.OnLoadMoreButton() }
        onMovementStarted: {
            glide.stop()
            heldKey = ""
        }
        onContentHeightChanged: hold()
        onOriginYChanged: hold()
        onContentYChanged: {
            const top = moving ? rowAt(0.02) : null
            if (top) {
                floatingDate.text = top.bubble.day
                floatingHide.restart()
            }
        }

        NumberAnimation {
            id: glide

            property string flashKey
            property var settle

            function arrive() {
                settle()
                list.heldKey = flashKey
                if (flashKey)
                    list.itemAtIndex(list.model.IndexOf(flashKey))?.flash()
            }

            target: list
            property: "contentY"
            duration: 340
            easing.type: Easing.InOutCubic
            onFinished: arrive()
        }
    }
    Binding { target: area.chat.messages; property: "nearBottom"; value: list.nearBottom || (glide.running && !glide.flashKey) }
    Connections {
        target: area.chat.messages

        function onAboutToGrow() { list.noteAnchor() }
        function onRowsChanged() { list.keepAnchor() }
        function onScrollToBottom(smooth) { list.scroll(() => list.positionViewAtBeginning(), smooth, "") }
        function onScrollToMessage(key, smooth) { list.scroll(() => list.positionViewAtIndex(list.model.IndexOf(key), ListView.Center), smooth, key) }
    }

    Spinner { anchors.centerIn: parent; visible: list.count === 0 && area.pager.loading }
    EmptyState {
        objectName: "noMessages"
        anchors.centerIn: parent
        width: parent.width - 60
        visible: list.count === 0 && !area.pager.loading
        icon: area.pager.timedOut ? "cloud-outline-off" : "message-text"
        text: area.pager.timedOut ? "پیام‌ها بارگذاری نشد" : "هنوز پیامی نیست"
        detail: area.pager.timedOut ? "اتصال که برگردد، خودشان می‌آیند." : "با یک سلام شروع کنید."
    }
    DayLabel { id: floatingDate; objectName: "floatingDate"; anchors.horizontalCenter: parent.horizontalCenter; y: 8; visible: floatingHide.running }
    Timer { id: floatingHide; interval: 1200 }
    IconButton {
        objectName: "jumpToLatest"
        anchors { left: parent.left; bottom: parent.bottom; margins: 10 }
        visible: area.pager.hasNewer || area.pager.unread > 0 || (!list.nearBottom && !glide.running)
        icon: "chevron-down"
        size: 44
        fill: Theme.raised
        count: area.pager.unread
        countPlusFirst: true
        onClicked: area.pager.OnJumpToLatest()
    }
}
