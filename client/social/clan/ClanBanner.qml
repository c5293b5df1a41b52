// The top of the clan card: picture, name, figures and owner.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Social

Card {
    id: banner

    required property ClanManager presenter
    readonly property var clan: presenter.clan
    readonly property bool editable: presenter.viewer.isOwner
    readonly property color accent: Theme.accentOf(clan.name)

    objectName: "banner"
    height: 160
    radius: 18

    Plate {
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: 1 }
        height: 108
        radius: 17
        colors: [Qt.tint(Theme.card, Theme.alpha(banner.accent, 0.35)), Theme.card]

        RowLayout {
            anchors { fill: parent; leftMargin: 14; rightMargin: 6 }
            spacing: 14

            UserAvatar {
                objectName: "picture"
                userId: banner.clan.id
                name: banner.clan.name
                size: 78
                radius: 20
                ring: Theme.gold

                ChangePictureArea { objectName: "changePicture"; visible: banner.editable; onClicked: banner.presenter.ChangeAvatar() }
            }
            Column {
                Layout.fillWidth: true
                spacing: 6

                // A long name takes a second line, in smaller letters where it must, rather than lose its end.
                Label {
                    objectName: "name"
                    width: parent.width - 6
                    height: 52
                    text: banner.clan.name
                    size: 20
                    bold: true
                    wrap: true
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 13
                }
                Row {
                    anchors.left: parent.left
                    spacing: 6

                    Tag { objectName: "level"; icon: "star"; text: "سطح " + banner.clan.level; tint: Theme.goldLight }
                    Tag { objectName: "userCount"; icon: "account-multiple"; text: banner.clan.userCount + " عضو" }
                }
            }
            IconButton { objectName: "editName"; visible: banner.editable; icon: "pencil"; size: 34; color: Theme.muted; onClicked: banner.presenter.EditName() }
        }
    }
    Divider { anchors.bottom: owner.top }
    RowLayout {
        id: owner
        objectName: "owner"
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; leftMargin: 14; rightMargin: 14 }
        height: 52
        spacing: 8

        UserAvatar { userId: banner.clan.ownerId; name: banner.clan.ownerName; size: 34 }
        Label { Layout.fillWidth: true; text: banner.clan.ownerName; size: 14; bold: true }
        Tag { icon: "crown"; text: "مالک"; tint: Theme.gold }
        Tag { text: "سطح " + banner.clan.ownerLevel; tint: Theme.muted }
    }
}
