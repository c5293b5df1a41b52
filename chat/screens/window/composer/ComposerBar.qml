// Where a message is written or spoken.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window
import Pelmix.ChatKit

Rectangle {
    id: bar

    required property ChatWindow chat
    readonly property Composer composer: chat.composer

    objectName: "composer"
    height: input.y + input.height + 8 + lift.keyboardOffset
    color: Theme.card
    onVisibleChanged: if (!visible) focusKeeper.release()

    ChatKeyboardLift { id: lift }
    ChatInputFocusController { id: focusKeeper; input: input.edit }
    Connections {
        target: bar.composer

        function onFocusRequested() {
            input.edit.forceActiveFocus()
            input.edit.cursorPosition = input.edit.length
        }
    }

    Divider { width: parent.width }
    Item {
        id: reply

        objectName: "replyBar"
        width: parent.width
        height: visible ? 50 : 0
        visible: bar.composer.showsReplyBar

        Icon { id: kind; anchors { left: parent.left; leftMargin: 20; verticalCenter: quote.verticalCenter } name: bar.composer.editing ? "pencil" : "reply"; color: Theme.gold }
        QuoteBox { id: quote; anchors { left: kind.right; leftMargin: 20; right: cancel.left; bottom: parent.bottom } name: bar.composer.replyBarUsername; text: bar.composer.replyBarText }
        IconButton { id: cancel; objectName: "cancelReply"; anchors { right: parent.right; rightMargin: 4; bottom: parent.bottom } icon: "close"; size: 32; color: Theme.muted; onClicked: bar.composer.CancelReply() }
    }
    GrowingInput {
        id: input

        anchors { left: send.right; leftMargin: 6; right: parent.right; rightMargin: 8 }
        y: reply.height + 8
        endPadding: attach.visible ? Theme.touch : 14
        placeholder: focusKeeper.placeholderLogical
        text: bar.composer.text
        onTextChanged: bar.composer.OnInputChanged(text)
        onAccepted: bar.composer.OnSendButton()

        IconButton { id: attach; objectName: "attach"; anchors { right: parent.right; bottom: parent.bottom; margins: 2 } visible: bar.composer.showsAttach; icon: "image"; color: Theme.muted; onClicked: bar.chat.caption.OnAttachImageButton() }
    }
    IconButton {
        id: send

        objectName: "send"
        anchors { left: parent.left; leftMargin: 8; bottom: input.bottom }
        visible: bar.composer.showsSend
        icon: "send"
        size: 48
        fill: Theme.gold
        color: Theme.inkOnGold
        onClicked: bar.composer.OnSendButton()
    }
    RecordingOverlay { anchors.fill: input; recording: bar.chat.recording }
    PressHoldButton { anchors.fill: send; visible: !send.visible; recording: bar.chat.recording; screen: Qt.size(bar.width, bar.y + bar.height) }
}
