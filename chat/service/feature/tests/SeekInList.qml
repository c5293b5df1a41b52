// A waveform inside a list that scrolls.
import QtQuick
import Pelmix.Chat.Service

Flickable {
    id: list

    property real sought: -1

    objectName: "list"
    anchors.fill: parent
    contentHeight: 3000

    WaveformSeek { objectName: "waveform"; x: 100; y: 300; width: 200; height: 40; onSeek: progress => list.sought = progress }
}
