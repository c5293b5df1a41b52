// The microphone, with the lock that rises above it. Once the recording is locked, it is the send button.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

MouseArea {
    id: button

    required property VoiceRecording recording
    required property size screen
    property point pressedAt

    objectName: recording.locked ? "LockedSend" : "mic"
    preventStealing: true
    cursorShape: Qt.PointingHandCursor
    onPressed: mouse => {
        pressedAt = Qt.point(mouse.x, mouse.y)
        recording.locked ? recording.OnMicLockedSend() : recording.OnMicPressed()
    }
    onPositionChanged: mouse => recording.OnMicGesture(mouse.x - pressedAt.x, pressedAt.y - mouse.y, screen)
    onReleased: recording.OnMicReleased()
    onCanceled: if (recording.held) recording.CancelActiveRecording()

    Plate {
        readonly property color tint: button.recording.held ? Theme.danger : Theme.gold

        anchors.centerIn: parent
        width: button.width * (button.recording.held ? 1.12 : 1)
        height: width
        radius: width / 2
        colors: [tint, tint]

        Behavior on width { NumberAnimation { duration: 180; easing.type: Easing.OutBack } }

        Icon { anchors.centerIn: parent; name: button.recording.locked ? "send" : "microphone"; size: 27; color: button.recording.held ? Theme.text : Theme.inkOnGold }
    }
    Rectangle {
        objectName: "LockBadge"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.top; bottomMargin: 18 + 40 * button.recording.lockProgress }
        width: 36
        height: 48
        radius: 18
        visible: button.recording.recording
        opacity: button.recording.locked ? 1 : 0.5 + 0.5 * button.recording.lockProgress
        color: button.recording.locked ? Theme.gold : Theme.raised

        Icon { anchors.centerIn: parent; name: button.recording.locked ? "lock" : "lock-open"; size: 18; color: button.recording.locked ? Theme.inkOnGold : Theme.muted }
    }
}
