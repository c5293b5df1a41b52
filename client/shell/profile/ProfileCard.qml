// Another user's profile card.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Shell

Sheet {
    id: sheet

    required property ProfileView presenter

    onDismissed: presenter.Hide()

    Item {
        width: parent.width
        height: identity.height

        Rectangle {
            width: parent.width
            height: 72
            radius: Theme.radius
            color: Theme.header

            Pattern { anchors.margins: 4; opacity: 0.14 }
            IconButton { objectName: "close"; anchors { right: parent.right; top: parent.top; margins: 2 } icon: "close"; size: 32; onClicked: sheet.dismissed() }
        }
        Column {
            id: identity
            width: parent.width
            topPadding: 22
            spacing: 6

            UserAvatar { anchors.horizontalCenter: parent.horizontalCenter; userId: sheet.presenter.userId; name: sheet.presenter.userName; size: 96; ring: Theme.gold }
            Label { objectName: "name"; width: parent.width; text: sheet.presenter.userName; size: 20; bold: true; centered: true }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6

                Tag { objectName: "bestPlayer"; visible: sheet.presenter.bestPlayer; icon: "trophy"; text: "بازیکن برتر"; tint: Theme.gold }
                Tag { objectName: "friend"; visible: sheet.presenter.isFriend; icon: "heart"; text: "دوست شما" }
            }
        }
    }
    Row {
        id: figures
        width: parent.width
        spacing: Theme.gap

        Figure { objectName: "exits"; width: code.visible ? (figures.width - figures.spacing) / 2 : figures.width; text: sheet.presenter.exitGames; caption: "خروج از بازی" }
        Figure {
            id: code
            objectName: "inviteCode"
            width: (figures.width - figures.spacing) / 2
            visible: text !== ""
            text: sheet.presenter.inviteCode
            caption: "کد کاربری"

            Icon { anchors { right: parent.right; top: parent.top; margins: 8 } name: "content-copy"; size: 16; color: Theme.muted }
            TapArea { anchors.fill: parent; onClicked: sheet.presenter.CopyInviteCode() }
        }
    }
    GameChips {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 84 * sheet.presenter.favorites.count)
        visible: sheet.presenter.favorites.count > 0
        model: sheet.presenter.favorites
        onChosen: type => sheet.presenter.OpenSavedGames(type)
    }
    Divider {}
    Column {
        width: parent.width

        ActionRows { model: sheet.presenter.buttons; onChosen: key => sheet.presenter.Press(key) }
    }
}
