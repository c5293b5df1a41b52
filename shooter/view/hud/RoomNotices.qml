// The room's news on the left, one line each for its few seconds: a health or ammunition pick-up, a kill streak's
// word. The lines come as rich text made by the stage.
import QtQuick
import Pelmix.Shooter

Column {
    id: notices

    required property ShooterStage stage
    // On a touch screen the buttons stand below it: the newest line alone, narrower, right-aligned.
    property bool touchLayout: false
    readonly property real lineWidth: touchLayout ? 200 : 300

    spacing: 4
    Repeater {
        model: (notices.stage.hud.widgets.notices || []).slice(notices.touchLayout ? -1 : 0)
        delegate: HudPanel {
            id: line
            required property string modelData
            anchors.right: notices.touchLayout ? parent.right : undefined
            width: Math.min(notices.lineWidth, label.implicitWidth + 20)
            height: label.implicitHeight + 8
            border.color: "#556aa8ff"
            Text {
                id: label
                x: 10
                width: notices.lineWidth - 20
                anchors.verticalCenter: parent.verticalCenter
                text: line.modelData
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                color: "#e8eef4"
                font.pixelSize: 14
            }
        }
    }
}
