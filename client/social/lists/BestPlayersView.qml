// The best players of a game, with a tab for each period.
import QtQuick
import Pelmix.Ui
import Pelmix.Social

Page {
    id: page

    required property UserListViewManager presenter
    readonly property var periods: [UserListViewManager.Week, UserListViewManager.Month, UserListViewManager.Full]

    function choose(period: int) {
        if (period === UserListViewManager.Week)
            presenter.GetWeekBestGamer()
        else if (period === UserListViewManager.Month)
            presenter.GetMonthBestGamer()
        else
            presenter.GetFullBestGamer()
    }

    title: "بازیکنان برتر"
    subtitle: presenter.gameName
    onBack: presenter.Hide()
    actions: [
        Picture { width: 42; height: 42; source: page.presenter.gameIcon },
        Item { width: 10; height: 1 }
    ]

    Tabs {
        id: tabs
        objectName: "periods"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.margin; topMargin: 12 }
        titles: ["هفته", "ماه", "همیشه"]
        current: page.periods.indexOf(page.presenter.period)
        onSelected: index => page.choose(page.periods[index])
    }
    List {
        anchors { top: tabs.bottom; topMargin: 2; bottom: parent.bottom; left: parent.left; right: parent.right }
        spacing: 8
        model: page.presenter.players
        emptyIcon: "trophy"
        emptyText: "هنوز کسی در این فهرست نیست"
        add: null
        delegate: BestPlayerRow {
            width: ListView.view.rowWidth
            // Rows that are reached by scrolling are simply there.
            entering: ListView.view.atYBeginning && !ListView.view.moving
            onClicked: page.presenter.OpenProfile(userId)
        }
    }
}
