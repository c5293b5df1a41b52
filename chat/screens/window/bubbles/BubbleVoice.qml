// A voice message: play button, waveform, time and speed. Like every player it runs from left to right.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window
import Pelmix.Chat.Service

Item {
    id: voice

    required property BubbleMedia media
    required property VoiceBar player
    required property bool playing

    objectName: "voice"
    implicitHeight: 62
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: media.SetMediaResident(true)
    Component.onDestruction: media?.SetMediaResident(false)

    TransferButton { id: button; y: 1; media: voice.media; readyIcon: voice.playing ? "pause" : "play"; fill: Theme.gold; ink: Theme.inkOnGold }
    Item {
        id: wave

        readonly property var bars: voice.media.waveform
        readonly property int lit: voice.playing ? Math.round(voice.player.progress * bars.length) : 0

        anchors { left: button.right; leftMargin: 10; right: parent.right; top: parent.top; topMargin: 5 }
        height: 32

        Repeater {
            model: wave.bars

            Rectangle {
                required property int index
                required property int modelData

                x: Math.round(index * wave.width / wave.bars.length)
                y: (wave.height - height) / 2
                width: 2
                height: Math.max(4, wave.height * Math.min(100, modelData) / 100)
                color: index < wave.lit ? Theme.gold : Theme.alpha(Theme.text, 0.45)
            }
        }
        WaveformSeek { objectName: "waveform"; anchors.fill: parent; onSeek: progress => voice.media.SeekTo(progress) }
    }
    Label { objectName: "duration"; anchors { right: parent.right; top: wave.bottom; topMargin: 4 } text: voice.playing ? voice.player.timeLabel : voice.media.duration; size: Theme.caption; color: Theme.alpha(Theme.text, 0.8) }
    SpeedButton { anchors { left: wave.left; leftMargin: 18; top: wave.bottom; topMargin: -8 } visible: voice.playing; player: voice.player }
}
