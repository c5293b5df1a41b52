// The people that the user has played with lately.
import QtQuick
import Pelmix.Chat.Lists

ListPage {
    id: page

    required property PlayerListManager players

    controls: SearchStrip { width: parent.width; filter: page.players.playerSearch }

    SearchableList {
        objectName: "recentPlayers"
        filter: page.players.playerSearch
        model: page.players.recent
        noRowsIcon: "history"
        noRowsText: "هنوز با کسی بازی نکرده‌اید"
        noRowsDetail: "هم‌بازی‌های اخیرتان را اینجا می‌بینید."
        delegate: PlayerRow { players: page.players; isRecent: true }
    }
}
