// A chosen picture before it is sent: its caption, and the way to the editor.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Overlay {
    id: view

    required property CaptionDialog dialog

    objectName: "caption"
    open: dialog.open
    scrim: Theme.ground
    onDismissed: dialog.OnCaptionCancel()
    onOpenChanged: {
        input.clear()
        open ? input.edit.forceActiveFocus() : input.edit.focus = false
    }

    Page {
        title: "ارسال عکس"
        onBack: view.dialog.OnCaptionCancel()
        actions: IconButton { objectName: "editImage"; icon: "brush"; color: Theme.gold; onClicked: view.dialog.OnEditImageButton() }
        footer: Row {
            spacing: Theme.gap

            IconButton { id: send; objectName: "send"; anchors.bottom: parent.bottom; icon: "send"; size: 48; fill: Theme.gold; color: Theme.inkOnGold; onClicked: view.dialog.OnCaptionSend(input.text) }
            GrowingInput { id: input; width: view.width - 2 * Theme.margin - send.width - Theme.gap; maxLines: 6; placeholder: "توضیح عکس"; onAccepted: view.dialog.OnCaptionSend(text) }
        }

        PinchZoom { anchors { fill: parent; margins: Theme.gap } image: view.dialog.preview; imageSize: view.dialog.previewSize }
    }
}
