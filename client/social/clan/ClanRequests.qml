// The users who ask to join the clan.
import QtQuick
import Pelmix.Ui
import Pelmix.Social

List {
    id: list

    required property ClanManager presenter

    objectName: "requests"
    spacing: 8
    model: presenter.requests
    emptyIcon: "account-plus"
    emptyText: "درخواستی در انتظار نیست"
    delegate: ClanPersonRow {
        id: row
        width: list.rowWidth
        onClicked: list.presenter.OpenProfile(userId)

        IconButton { objectName: "accept"; icon: "check"; size: 36; fill: Theme.turquoise; color: Theme.ground; onClicked: list.presenter.Accept(row.userId) }
        IconButton { objectName: "reject"; icon: "close"; size: 36; fill: Theme.raised; color: Theme.danger; onClicked: list.presenter.Reject(row.userId) }
    }
}
