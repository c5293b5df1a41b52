// Asks before conversations are deleted, and whether they go for the other side too.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Chat.Lists

Dialog {
    id: dialog

    required property ChatListSelectionController presenter

    title: presenter.dialogTitle
    icon: "delete"
    tint: Theme.danger
    onDismissed: presenter.Hide()
    buttons: [
        Button { objectName: "confirm"; Layout.fillWidth: true; kind: Button.Danger; text: "حذف"; onClicked: dialog.presenter.ConfirmDelete() },
        Button { objectName: "cancel"; Layout.fillWidth: true; kind: Button.Secondary; text: "انصراف"; onClicked: dialog.dismissed() }
    ]

    Label { width: parent.width; text: "آیا مطمئنی؟"; centered: true; color: Theme.muted }
    TapArea {
        objectName: "forBoth"
        width: parent.width
        height: Theme.touch
        onClicked: dialog.presenter.ToggleCheckbox()

        Row {
            anchors.centerIn: parent
            spacing: 8

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: dialog.presenter.deleteForBoth ? "checkbox-marked" : "checkbox-blank-outline"
                size: 26
                color: dialog.presenter.deleteForBoth ? Theme.gold : Theme.muted
            }
            Label { anchors.verticalCenter: parent.verticalCenter; text: "برای طرفِ مقابل هم حذف شود" }
        }
    }
}
