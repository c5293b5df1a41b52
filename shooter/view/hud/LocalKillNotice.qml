// The local player's kills: the kill's points (and a head shot's bonus), one at a time or stacked newest first, each
// fading at its end.
import QtQuick
import Pelmix.Shooter

Column {
    id: kills

    required property ShooterStage stage
    readonly property var alphas: stage.hud.widgets.localKillAlphas || []
    // The widest a notice may be; a longer one wraps.
    property real maxWidth: 400

    spacing: 4
    Repeater {
        model: kills.stage.hud.widgets.localKills || []
        delegate: Text {
            required property string modelData
            required property int index
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, kills.maxWidth)
            wrapMode: Text.Wrap
            opacity: kills.alphas[index] ?? 1
            text: modelData
            textFormat: Text.RichText
            horizontalAlignment: Text.AlignHCenter
            color: "#ffd75e"
            style: Text.Outline
            styleColor: "#c0141a20"
            font.pixelSize: 18
        }
    }
}
