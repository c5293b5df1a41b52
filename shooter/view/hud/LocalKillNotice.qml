// The local player's kills: the kill's points, a head shot's bonus as the extra text under them, one at a time or
// stacked newest first, each fading at its end. A ring spreads from each new notice.
import QtQuick
import Pelmix.Shooter

Column {
    id: kills

    required property ShooterStage stage
    readonly property var texts: stage.hud.widgets.localKills || []
    readonly property var extras: stage.hud.widgets.localKillExtras || []
    readonly property var alphas: stage.hud.widgets.localKillAlphas || []
    // The widest a notice may be; a longer one wraps.
    property real maxWidth: 400

    spacing: 4
    // By count, so that a fade or the next kill in the same row keeps its notice.
    Repeater {
        model: kills.texts.length
        delegate: Item {
            id: notice
            required property int index
            readonly property string line: kills.texts[index] ?? ""
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(Math.max(valueText.implicitWidth, extraText.implicitWidth), kills.maxWidth)
            height: lines.height
            opacity: kills.alphas[index] ?? 1
            onLineChanged: circle.restart()
            Component.onCompleted: circle.restart()

            Rectangle {
                id: ring
                objectName: "CircleAnim"
                anchors.centerIn: lines
                width: 24; height: width; radius: width / 2
                color: "transparent"
                border { color: "#ffd75e"; width: 2 }
                opacity: 0
            }
            ParallelAnimation {
                id: circle
                NumberAnimation { target: ring; property: "width"; from: 24; to: Math.max(notice.width, 120); duration: 450; easing.type: Easing.OutQuad }
                NumberAnimation { target: ring; property: "opacity"; from: 0.9; to: 0; duration: 450 }
            }
            Column {
                id: lines
                width: parent.width
                Text {
                    id: valueText
                    objectName: "ValueText"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: notice.line
                    textFormat: Text.RichText
                    horizontalAlignment: Text.AlignHCenter
                    color: "#ffd75e"
                    style: Text.Outline
                    styleColor: "#c0141a20"
                    font.pixelSize: 18
                }
                Text {
                    id: extraText
                    objectName: "ExtraText"
                    width: parent.width
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    text: kills.extras[notice.index] ?? ""
                    textFormat: Text.RichText
                    horizontalAlignment: Text.AlignHCenter
                    color: "#ff9a3d"
                    style: Text.Outline
                    styleColor: "#c0141a20"
                    font.pixelSize: 15
                }
            }
        }
    }
}
