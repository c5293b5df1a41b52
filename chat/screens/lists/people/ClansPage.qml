// Every clan, the user's own first, and the button that founds one.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Chat.Lists

ListPage {
    id: page

    required property PlayerListManager players

    controls: RowLayout {
        width: parent.width
        spacing: 8

        SearchStrip { Layout.fillWidth: true; filter: page.players.clanSearch }
        Button { objectName: "createClan"; implicitHeight: Theme.touch; icon: "plus"; text: "لابی نو"; onClicked: page.players.CreateClanClicked() }
    }

    SearchableList {
        objectName: "clanList"
        filter: page.players.clanSearch
        model: page.players.clans
        loading: page.players.clansLoading
        noRowsIcon: "shield"
        noRowsText: "هنوز لابی‌ای ساخته نشده"
        noRowsDetail: "اولین لابی را شما بسازید."
        delegate: ClanRow { onClicked: page.players.ClanClicked(clanId) }
    }
}
