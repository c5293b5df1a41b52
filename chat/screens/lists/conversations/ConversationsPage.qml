// The private and the group conversations, with the switch between them and the search.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Lists

ListPage {
    id: page

    required property ChatListManager list

    component Conversations: SearchableList {
        filter: page.list.search
        loading: page.list.connected && !page.list.loaded
        delegate: Component { ConversationRowView { list: page.list } }
    }

    controls: [
        Item {
            width: parent.width
            height: Theme.touch

            SearchStrip { anchors.fill: parent; visible: !bar.visible; filter: page.list.search }
            SelectionBar { id: bar; anchors.fill: parent; selection: page.list.selection }
        },
        Tabs {
            objectName: "kinds"
            width: parent.width
            height: Theme.touch
            titles: ["خصوصی", "گروه‌ها"]
            counts: page.list.unreadCounts
            current: page.list.groupListVisible ? 1 : 0
            onSelected: index => page.list.SetGroupListVisible(index === 1)
        },
        Tag {
            objectName: "offline"
            width: parent.width
            height: 28
            visible: !page.list.connected
            icon: "cloud-outline-off"
            text: "در حال اتصال به چت…"
            tint: Theme.gold
        }
    ]

    Conversations {
        objectName: "private"
        visible: !page.list.groupListVisible
        model: page.list.privateRows
        noRowsIcon: "message-text"
        noRowsText: "هنوز گفتگویی ندارید"
        noRowsDetail: "در «مخاطبین» روی نام یکی از دوستانتان بزنید."
    }
    Conversations {
        objectName: "groups"
        visible: page.list.groupListVisible
        model: page.list.groupRows
        noRowsIcon: "forum"
        noRowsText: "عضو هیچ گروهی نیستید"
    }
}
