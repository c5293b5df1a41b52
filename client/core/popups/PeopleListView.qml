// The shared list panel.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

Sheet {
    id: sheet

    required property PeopleList presenter
    readonly property real rowHeight: 64

    title: presenter.title
    onDismissed: presenter.Hide()

    Column {
        id: top
        width: parent.width
        visible: sheet.presenter.tabs.length > 0 || sheet.presenter.info !== ""
        spacing: Theme.gap

        Tabs {
            width: parent.width
            visible: titles.length > 0
            titles: sheet.presenter.tabs
            current: sheet.presenter.currentTab
            onSelected: index => sheet.presenter.SelectTab(index)
        }
        Label { objectName: "info"; width: parent.width; visible: text !== ""; text: sheet.presenter.info; digits: true; wrap: true; size: Theme.small; color: Theme.muted }
    }
    List {
        width: parent.width
        height: Math.min(Math.max(count, 3) * (sheet.rowHeight + spacing), sheet.maxContentHeight - (top.visible ? top.height + sheet.spacing : 0))
        padding: 0
        spacing: 8
        model: sheet.presenter.rows
        emptyIcon: "account-multiple"
        emptyText: sheet.presenter.emptyText

        delegate: PeopleListRow {
            width: ListView.view.rowWidth
            height: sheet.rowHeight
            onClicked: sheet.presenter.ClickRow(key)
            onButtonClicked: index => sheet.presenter.ClickButton(key, index)
        }
    }
}
