// The user's friends, and those who ask to be.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Lists

ListPage {
    id: page

    required property PlayerListManager players
    property int requestCount: 0

    component Players: SearchableList {
        filter: page.players.playerSearch
        delegate: Component { PlayerRow { players: page.players } }
    }

    controls: [
        SearchStrip { width: parent.width; filter: page.players.playerSearch },
        Tabs {
            objectName: "kinds"
            width: parent.width
            height: Theme.touch
            titles: ["دوستان", "درخواست‌ها"]
            counts: [0, page.requestCount]
            current: page.players.contactsActive ? 0 : 1
            onSelected: index => page.players.Select(index === 0)
        }
    ]

    Players {
        objectName: "friends"
        visible: page.players.contactsActive
        model: page.players.contacts
        noRowsIcon: "account-multiple"
        noRowsText: "هنوز دوستی ندارید"
        noRowsDetail: "روی بازیکنی در اتاق یا در «اخیر» بزنید\nو برایش درخواست دوستی بفرستید."
    }
    Players {
        objectName: "requests"
        visible: !page.players.contactsActive
        model: page.players.requests
        noRowsIcon: "account-plus"
        noRowsText: "درخواست دوستی تازه‌ای ندارید"
    }
}
