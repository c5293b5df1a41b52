// The clan's members under a search field.
import QtQuick
import Pelmix.Ui
import Pelmix.Social

Item {
    id: tab

    required property ClanManager presenter
    readonly property bool hasMenu: presenter.viewer.hasMemberMenu

    objectName: "members"

    TextField {
        id: search
        objectName: "search"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.margin; topMargin: 10 }
        height: Theme.touch
        icon: "magnify"
        placeholder: "جست‌وجوی اعضا"
        clearable: true
        text: tab.presenter.search
        onEdited: text => tab.presenter.OnEditSearchInputField(text)
    }
    List {
        anchors { top: search.bottom; topMargin: 2; bottom: parent.bottom; left: parent.left; right: parent.right }
        spacing: 8
        model: tab.presenter.members
        emptyIcon: "account-multiple"
        emptyText: search.text === "" ? "عضو دیگری در این لابی نیست" : "کسی با این نام پیدا نشد"
        delegate: ClanPersonRow {
            width: ListView.view.rowWidth
            enabled: tab.hasMenu
            onClicked: tab.presenter.ShowMenuInUserList(userId)

            Icon { visible: tab.hasMenu; name: "dots-vertical"; color: Theme.muted }
        }
    }
}
