// Who the conversation is with, or the search through it.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window
import Pelmix.Client

Header {
    id: bar

    required property ChatWindow chat
    readonly property WindowHeader info: chat.header
    readonly property MessageSearch search: chat.search

    signal menuWanted

    height: chat.inGame ? 56 : 64

    IconButton {
        id: back

        objectName: "back"
        anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
        icon: bar.chat.inGame && !bar.search.open ? "chevron-down" : "arrow-right"
        onClicked: bar.search.open ? bar.search.CloseSearch() : bar.chat.Hide()
    }
    TapArea {
        objectName: "peer"
        anchors { left: back.right; right: actions.left; top: parent.top; bottom: parent.bottom }
        visible: !bar.search.open
        enabled: bar.info.userId !== ""
        onClicked: bar.chat.OpenProfile(bar.info.userId)

        UserAvatar { id: avatar; anchors { left: parent.left; verticalCenter: parent.verticalCenter } visible: !bar.chat.inGame; size: 42; userId: bar.info.userId; name: bar.info.title }
        Picture { anchors.fill: avatar; visible: bar.chat.inGame; source: bar.info.gameIcon }
        Column {
            anchors { left: avatar.right; leftMargin: 10; right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: -2

            Label { objectName: "title"; width: parent.width; text: bar.info.title; size: 16; bold: true }
            Label { objectName: "subtitle"; width: parent.width; text: bar.info.subtitle; size: Theme.caption; color: bar.info.lively ? Theme.turquoise : Theme.muted }
        }
    }
    TextField {
        objectName: "query"
        anchors { left: back.right; right: actions.left; verticalCenter: parent.verticalCenter }
        height: Theme.touch
        visible: bar.search.open
        text: bar.search.query
        placeholder: "جستجو در گفتگو"
        onEdited: text => bar.search.OnSearchChanged(text)
        onAccepted: bar.search.SearchNext()
        onVisibleChanged: visible ? forceActiveFocus() : focus = false
    }
    Row {
        id: actions

        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }

        Label { objectName: "searchStatus"; height: Theme.touch; width: implicitWidth + 14; visible: bar.search.open; text: bar.search.status; centered: true; size: Theme.caption; color: Theme.muted }
        IconButton { objectName: "searchNext"; visible: bar.search.hasHits; icon: "chevron-up"; onClicked: bar.search.SearchNext() }
        IconButton { objectName: "searchPrev"; visible: bar.search.hasHits; icon: "chevron-down"; onClicked: bar.search.SearchPrev() }
        IconButton { objectName: "openSearch"; visible: !bar.search.open; icon: "magnify"; onClicked: bar.search.OpenSearch() }
        IconButton { objectName: "chatMenu"; visible: !bar.search.open && !bar.chat.inGame; icon: "dots-vertical"; onClicked: bar.menuWanted() }
    }
}
