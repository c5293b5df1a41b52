// The track that is being added: its name, its phase and progress, and what can be done about it.
import QtQuick
import Pelmix.Ui
import Pelmix.Music

Card {
    id: card

    required property RoomMusicPlaylistPopup presenter
    readonly property var upload: presenter.upload

    objectName: "UploadCard"
    height: content.height + 20
    visible: upload.shown
    color: Theme.sunken

    Column {
        id: content

        x: 14
        y: 10
        width: parent.width - 28
        spacing: 6

        Label { width: parent.width; leftPadding: Theme.touch; text: card.upload.name; bold: true }
        UploadBar { id: progress; width: parent.width; upload: card.upload }
        Row {
            Label { objectName: "Cap"; width: content.width - percent.width; text: card.upload.caption; wrap: true; size: Theme.small; color: card.upload.failed ? Theme.danger : Theme.muted }
            Label { id: percent; text: card.upload.active && !card.upload.indeterminate ? Math.round(progress.value * 100) + "٪" : ""; digits: true; size: Theme.small; color: Theme.gold }
        }
        Row {
            anchors.left: parent.left
            visible: card.upload.failed
            spacing: Theme.gap

            Button { objectName: "Retry"; visible: card.upload.canRetry; text: "تلاش دوباره"; compact: true; kind: Button.Accent; onClicked: card.presenter.RetryLastUpload() }
            Button { objectName: "Dismiss"; text: "بستن"; compact: true; kind: Button.Secondary; onClicked: card.presenter.DismissUpload() }
        }
    }
    IconButton {
        objectName: "Cancel"
        anchors { top: parent.top; right: parent.right }
        visible: card.upload.active
        icon: "close"
        size: 32
        color: Theme.danger
        onClicked: card.presenter.CancelUpload()
    }
}
