// Covers the text box while a voice message is recorded.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Rectangle {
    id: overlay

    required property VoiceRecording recording

    objectName: "recording"
    visible: recording.recording
    radius: 24
    color: Theme.sunken
    border.color: Theme.alpha(Theme.danger, 0.6)
    clip: true

    MouseArea { anchors.fill: parent }
    Rectangle {
        id: dot

        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        width: 10
        height: 10
        radius: 5
        color: Theme.danger

        SequentialAnimation on opacity {
            running: overlay.visible
            loops: Animation.Infinite

            NumberAnimation { to: 0.35; duration: 460; easing.type: Easing.InSine }
            NumberAnimation { to: 1; duration: 460; easing.type: Easing.OutSine }
        }
    }
    Label { objectName: "timer"; anchors { right: dot.left; rightMargin: 8; verticalCenter: parent.verticalCenter } text: overlay.recording.timer; bold: true }
    Label {
        objectName: "SlideCancelHint"
        x: overlay.recording.locked ? (parent.width - width) / 2 : Math.max(84, parent.width - width - 24 - overlay.recording.slide / 2)
        anchors.verticalCenter: parent.verticalCenter
        text: overlay.recording.locked ? "ضبط ادامه دارد" : overlay.recording.cancelArmed ? "رها کن تا لغو" : "بکش تا لغو ❮"
        size: 14
        color: overlay.recording.locked ? Theme.text : overlay.recording.cancelArmed ? Theme.danger : Theme.muted
        opacity: overlay.recording.locked ? 1 : 0.7 + 0.3 * overlay.recording.cancelProgress
    }
    TapArea {
        objectName: "LockedCancel"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 64
        visible: overlay.recording.locked
        onClicked: overlay.recording.CancelActiveRecording()

        Label { anchors.centerIn: parent; text: "لغو"; bold: true; color: Theme.danger }
    }
}
