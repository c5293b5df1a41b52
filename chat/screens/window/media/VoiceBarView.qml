// The controls of the voice message that is playing or paused, under the header.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Rectangle {
    id: bar

    required property VoiceBar player

    objectName: "voiceBar"
    height: 48
    visible: player.shown
    color: Theme.card
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    IconButton { id: toggle; objectName: "playPause"; anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter } icon: bar.player.paused ? "play" : "pause"; color: Theme.gold; onClicked: bar.player.OnVoiceBarPlayPause() }
    Slider { objectName: "seek"; anchors { left: toggle.right; right: rest.left; verticalCenter: parent.verticalCenter } value: bar.player.progress; onMoved: value => bar.player.OnVoiceBarSeek(value) }
    Row {
        id: rest

        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }

        Label { width: 76; height: Theme.touch; text: bar.player.timeLabel; centered: true; size: Theme.caption; color: Theme.muted }
        SpeedButton { player: bar.player }
        IconButton { objectName: "stop"; icon: "close"; size: 32; color: Theme.muted; onClicked: bar.player.OnVoiceBarClose() }
    }
    Divider { anchors.bottom: parent.bottom; width: parent.width }
}
