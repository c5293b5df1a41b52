// A yes-or-no question.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client

Dialog {
    id: dialog

    required property DialogScript presenter

    icon: presenter.avatarId === "" ? "help" : ""
    animated: presenter.animated
    onDismissed: presenter.Cancel()

    UserAvatar {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: userId !== ""
        userId: dialog.presenter.avatarId
        size: 76
    }
    Label { objectName: "text"; width: parent.width; text: dialog.presenter.text; size: 16; digits: true; centered: true; wrap: true }

    buttons: [
        Button { objectName: "yes"; Layout.fillWidth: true; Layout.preferredWidth: 1; text: "می‌پذیرم"; onClicked: dialog.presenter.Ejra() },
        Button { objectName: "no"; Layout.fillWidth: true; Layout.preferredWidth: 1; kind: Button.Secondary; text: "انصراف"; onClicked: dialog.presenter.Cancel() }
    ]
}
