// What can be done with the tapped message, and the question before it is deleted.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Item {
    id: view

    required property MessageMenu menu

    anchors.fill: parent

    Sheet {
        objectName: "messageMenu"
        open: view.menu.open
        spacing: 0
        onDismissed: view.menu.CloseMenu()

        Row {
            id: emojis

            width: parent.width
            bottomPadding: 8

            Repeater {
                id: choices

                model: ["❤️", "👍", "😂", "😮", "😢", "🔥", "🙏"]

                TapArea {
                    id: choice

                    required property string modelData
                    required property int index

                    objectName: "emoji:" + modelData
                    width: emojis.width / choices.count
                    height: 50
                    onClicked: index === 0 ? view.menu.MenuLike() : view.menu.MenuReact(modelData)

                    Rectangle { anchors.centerIn: parent; width: 46; height: 46; radius: 23; color: view.menu.ownReaction === choice.modelData ? Theme.alpha(Theme.gold, 0.35) : Theme.sunken }
                    Label { anchors.centerIn: parent; text: choice.modelData; size: 22 }
                }
            }
        }
        ActionRow { objectName: "reply"; width: parent.width; icon: "reply"; text: "پاسخ"; onClicked: view.menu.MenuReply() }
        ActionRow { objectName: "copy"; width: parent.width; icon: "content-copy"; text: "کپی متن"; onClicked: view.menu.MenuCopy() }
        ActionRow { objectName: "forward"; width: parent.width; icon: "share"; text: "هدایت"; onClicked: view.menu.MenuForward() }
        ActionRow { objectName: "pin"; width: parent.width; visible: view.menu.canPin; icon: view.menu.isPinned ? "pin-off" : "pin"; text: view.menu.isPinned ? "برداشتن سنجاق" : "سنجاق"; onClicked: view.menu.MenuPin() }
        ActionRow { objectName: "save"; width: parent.width; visible: view.menu.canSave; icon: "download"; text: "ذخیره"; onClicked: view.menu.MenuSaveMedia() }
        ActionRow { objectName: "edit"; width: parent.width; visible: view.menu.canEdit; icon: "pencil"; text: "ویرایش"; onClicked: view.menu.MenuEdit() }
        ActionRow { objectName: "delete"; width: parent.width; visible: view.menu.canDelete; icon: "delete"; tint: Theme.danger; text: "حذف برای همه"; onClicked: view.menu.MenuDeleteForAll() }
    }
    ConfirmDelete {
        open: view.menu.confirmingDelete
        title: "این پیام برای همه حذف شود؟"
        onConfirmed: view.menu.ConfirmDeleteYes()
        onDismissed: view.menu.ConfirmDeleteNo()
    }
}
