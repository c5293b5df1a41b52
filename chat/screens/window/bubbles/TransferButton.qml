// The round button on a picture or voice message, with a ring that shows its upload or download.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window
import QtQuick.Shapes

TapArea {
    id: button

    required property BubbleMedia media
    // While nothing is on its way and the media is at hand.
    property string readyIcon
    property color fill: Theme.scrim
    property color ink: Theme.text
    // It eases after the real progress, and so runs out to full after a transfer.
    property real shown: media.progress
    readonly property bool busy: media.transfer !== BubbleMedia.None || ease.running

    objectName: media.transfer === BubbleMedia.Uploading ? "cancelUpload" : media.onDevice ? "play" : "download"
    width: Theme.touch
    height: width
    onClicked: media.OnMediaCenterClicked()

    Behavior on shown { NumberAnimation { id: ease; duration: 300; easing.type: Easing.OutCubic } }

    Plate { anchors.fill: parent; radius: width / 2; colors: [button.fill, button.fill] }
    Icon { anchors.centerIn: parent; name: button.media.transfer === BubbleMedia.Uploading ? "close" : button.media.onDevice ? button.readyIcon : "download"; size: 24; color: button.ink }
    Shape {
        objectName: "ProgressRing"
        anchors.fill: parent
        visible: button.busy
        antialiasing: true

        ShapePath {
            fillColor: "transparent"
            strokeColor: button.ink
            strokeWidth: 2.5
            capStyle: ShapePath.RoundCap

            PathAngleArc { centerX: button.width / 2; centerY: centerX; radiusX: centerX - 4; radiusY: radiusX; startAngle: -90; sweepAngle: 360 * Math.max(0.04, button.shown) }
        }
    }
}
