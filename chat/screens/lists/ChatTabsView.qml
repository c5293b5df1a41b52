// The chat's four pages under their bar of tabs.
import QtQuick
import Pelmix.Ui
import Pelmix.ChatKit
import Pelmix.Chat.Lists

Item {
    id: view

    required property ScreenNavigator presenter

    component Tab: ChatTab {
        width: header.width / 4
        height: header.height
        current: view.presenter.current === objectName
        onClicked: view.presenter.ShowTab(objectName)
    }

    // A press on the ground takes the cursor out of the search box.
    MouseArea { anchors.fill: parent; onPressed: view.forceActiveFocus() }
    Item {
        anchors { top: header.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }

        ConversationsPage { anchors.fill: parent; visible: chat.current; list: view.presenter.conversations }
        ContactsPage { anchors.fill: parent; visible: contacts.current; players: view.presenter.players; requestCount: view.presenter.requestCount }
        ClansPage { anchors.fill: parent; visible: clans.current; players: view.presenter.players }
        RecentPage { anchors.fill: parent; visible: recent.current; players: view.presenter.players }
    }
    Header {
        id: header
        objectName: "bar"
        width: parent.width
        height: 68

        Row {
            anchors.fill: parent

            Tab { id: contacts; objectName: "contacts"; kind: IconKind.NavContacts; text: "مخاطبین"; count: view.presenter.requestCount; quiet: true }
            Tab { id: chat; objectName: "chat"; kind: IconKind.NavChat; text: "پیام‌ها"; count: view.presenter.unreadCount }
            Tab { id: clans; objectName: "clans"; kind: IconKind.NavClans; text: "لابی‌ها" }
            Tab { id: recent; objectName: "recent"; kind: IconKind.NavHistory; text: "اخیر" }
        }
    }
}
