// What can be done with the whole conversation.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Item {
    id: menu

    required property ChatWindow chat
    property alias open: sheet.open

    anchors.fill: parent
    onVisibleChanged: sheet.open = question.open = false

    Sheet {
        id: sheet

        open: false
        title: menu.chat.header.title
        spacing: 0
        onDismissed: open = false

        ActionRow { objectName: "markRead"; width: parent.width; visible: !menu.chat.isGroup; icon: "check-all"; text: "همه خوانده شد"; onClicked: { sheet.open = false; menu.chat.MarkChatRead() } }
        ActionRow { objectName: "deleteChat"; width: parent.width; icon: "delete"; tint: Theme.danger; text: menu.chat.isGroup ? "ترک گروه" : "حذف گفتگو برای هر دو طرف"; onClicked: { sheet.open = false; question.open = true } }
    }
    ConfirmDelete {
        id: question

        open: false
        title: menu.chat.isGroup ? "از این گروه خارج می‌شوید؟" : "این گفتگو برای هر دو طرف حذف شود؟"
        onDismissed: open = false
        onConfirmed: { open = false; menu.chat.DeleteCurrentChat() }
    }
}
