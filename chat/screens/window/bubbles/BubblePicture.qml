// The picture of a message, or its place while it is not at hand.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

TapArea {
    id: area

    required property BubbleMedia media
    property real longSide
    property real minWidth

    objectName: "picture"
    implicitWidth: Math.round(Math.max(minWidth, longSide * Math.min(1, media.aspect)))
    implicitHeight: Math.round(longSide / Math.max(1, media.aspect))
    onClicked: media.OnMediaCenterClicked()
    Component.onCompleted: media.SetMediaResident(true)
    Component.onDestruction: media?.SetMediaResident(false)

    Plate { anchors.fill: parent; visible: !image.ready; radius: 12; colors: [Theme.line, Theme.card] }
    RoundedImage { id: image; objectName: "image"; anchors.fill: parent; visible: ready; image: area.media.picture; radius: 12; pixelScale: Stage.pixelScale }
    Rectangle { anchors.fill: parent; visible: area.media.sendFailed; radius: 12; color: Theme.alpha(Theme.danger, 0.35) }
    Spinner { anchors.centerIn: parent; visible: area.media.decoding && !transfer.visible; size: 28 }
    TransferButton { id: transfer; anchors.centerIn: parent; width: 52; visible: busy || !media.onDevice; media: area.media; readyIcon: "check" }
}
