// The question before something is deleted for good.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window
import QtQuick.Layouts

Dialog {
    id: dialog

    signal confirmed

    objectName: "confirmDelete"
    icon: "delete"
    tint: Theme.danger
    buttons: [
        Button { objectName: "yes"; Layout.fillWidth: true; kind: Button.Danger; text: "بله"; onClicked: dialog.confirmed() },
        Button { objectName: "no"; Layout.fillWidth: true; kind: Button.Secondary; text: "نه"; onClicked: dialog.dismissed() }
    ]
}
