// The clan card: the clan's banner over its tabs.
import QtQuick
import Pelmix.Ui
import Pelmix.Social

Page {
    id: page

    required property ClanManager presenter
    readonly property var viewer: presenter.viewer

    title: "لابی"
    onBack: presenter.Hide()
    actions: [
        IconButton { objectName: "remove"; visible: page.viewer.isOwner; icon: "delete"; color: Theme.danger; onClicked: page.presenter.ClanRemoverStart() },
        Button { objectName: "leave"; visible: page.viewer.canLeave; compact: true; kind: Button.Secondary; icon: "logout"; text: "خروج"; onClicked: page.presenter.RemoveInClan() },
        Tag { objectName: "waiting"; visible: page.viewer.isWaiting; icon: "clock"; text: "در انتظار تأیید"; tint: Theme.gold },
        Item { width: page.viewer.isOwner ? 0 : 10; height: 1 }
    ]
    footer: [
        Button { objectName: "join"; width: parent.width; visible: page.viewer.canJoin; icon: "account-plus"; text: "درخواست عضویت"; onClicked: page.presenter.AddToClan() },
        Button {
            objectName: "addNote"
            width: parent.width
            visible: page.viewer.isAdmin && page.presenter.tab === ClanManager.GameTimeList
            icon: "plus"
            text: "اعلام بازی تازه"
            onClicked: page.presenter.AddGameTime()
        },
        Button {
            objectName: "editInfo"
            width: parent.width
            visible: page.viewer.isOwner && page.presenter.tab === ClanManager.Info
            icon: "pencil"
            text: "ویرایش معرفی"
            onClicked: page.presenter.EditInfo()
        }
    ]

    PopIn { target: banner }
    ClanBanner {
        id: banner
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.margin; topMargin: 12 }
        presenter: page.presenter
    }
    Tabs {
        id: tabs
        anchors { top: banner.bottom; left: parent.left; right: parent.right; margins: Theme.margin; topMargin: 12 }
        titles: ["بازی‌ها", "معرفی", "اعضا"].concat(page.viewer.isAdmin ? ["تقاضاها"] : [])
        counts: [0, 0, 0, page.presenter.requests.count]
        current: page.presenter.tab
        onSelected: index => page.presenter.ShowTab(index)
    }
    Item {
        anchors { top: tabs.bottom; topMargin: 2; bottom: parent.bottom; left: parent.left; right: parent.right }

        ClanNotes { anchors.fill: parent; visible: tabs.current === ClanManager.GameTimeList; presenter: page.presenter }
        ClanInfo { anchors.fill: parent; visible: tabs.current === ClanManager.Info; text: page.presenter.clan.info }
        ClanMembers { anchors.fill: parent; visible: tabs.current === ClanManager.UserList; presenter: page.presenter }
        ClanRequests { anchors.fill: parent; visible: tabs.current === ClanManager.AddQuestionList; presenter: page.presenter }
    }
}
