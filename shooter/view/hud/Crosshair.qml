// The crosshair: four bars whose gap is the gun's size at that moment, widening on a shot and narrowing while
// aiming, fading when the sight is raised; a hit shows its mark across the middle for a moment.
import QtQuick
import Pelmix.Shooter

Item {
    id: crosshair

    required property ShooterStage stage
    readonly property real gap: Math.max(4, (stage.hud.widgets.crosshairSize ?? 30) / 2)
    readonly property real hit: stage.hud.widgets.hitMark ?? 0

    width: 2 * gap + 20
    height: width
    opacity: stage.hud.widgets.crosshairAlpha ?? 1
    Repeater {
        model: 4
        delegate: Rectangle {
            required property int index
            readonly property bool across: index < 2
            width: across ? 9 : 2
            height: across ? 2 : 9
            color: "white"
            border.color: "#80000000"
            border.width: 0
            x: index === 0 ? crosshair.width / 2 - crosshair.gap - 9
               : index === 1 ? crosshair.width / 2 + crosshair.gap : crosshair.width / 2 - 1
            y: index === 2 ? crosshair.height / 2 - crosshair.gap - 9
               : index === 3 ? crosshair.height / 2 + crosshair.gap : crosshair.height / 2 - 1
        }
    }
    // The hit mark: an X at the centre.
    Repeater {
        model: 2
        delegate: Rectangle {
            required property int index
            anchors.centerIn: parent
            width: 16
            height: 2
            rotation: index === 0 ? 45 : -45
            color: "#ff5040"
            opacity: crosshair.hit
            visible: opacity > 0.01
        }
    }
}
