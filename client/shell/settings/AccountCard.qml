// The top of the settings tab: picture, name, and the figures of the account.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Shell

Card {
    id: card

    required property SettingsManager presenter
    readonly property var account: presenter.account

    height: column.height + 28

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 28
        spacing: 12

        RowLayout {
            width: parent.width
            spacing: 14

            UserAvatar {
                userId: card.account.id
                name: card.account.name
                size: 76
                ring: Theme.gold

                ChangePictureArea { objectName: "changeAvatar"; visible: card.account.canChangeAvatar; onClicked: card.presenter.PressAvatar() }
            }
            Column {
                Layout.fillWidth: true
                spacing: 4

                TextField {
                    objectName: "name"
                    width: parent.width
                    height: 46
                    icon: "pencil"
                    placeholder: "نام شما"
                    invalid: text.length < 2
                    text: card.presenter.userName
                    onEdited: text => card.presenter.userName = text
                    onAccepted: card.presenter.SetSettings()
                }
                Label { objectName: "id"; width: parent.width; text: "شناسه: " + card.account.id; digits: true; size: Theme.caption; color: Theme.muted }
                Label { objectName: "email"; width: parent.width; visible: text !== ""; text: card.account.email; size: Theme.caption; color: Theme.muted }
            }
        }
        RowLayout {
            width: parent.width
            spacing: 8

            Figure { objectName: "inviteCode"; Layout.fillWidth: true; Layout.preferredWidth: 5; text: card.account.inviteCode; caption: "کد دعوت شما" }
            Figure { objectName: "invited"; Layout.fillWidth: true; Layout.preferredWidth: 3; text: card.account.invited; caption: "دعوت‌ها" }
            Figure { objectName: "credit"; Layout.fillWidth: true; Layout.preferredWidth: 4; text: card.account.credit; caption: "اعتبار" }
        }
    }
}
