// The player's stance beside his health: a figure upright, or down on one knee.
import QtQuick
import Pelmix.Shooter

HudPanel {
    id: icon

    required property ShooterStage stage
    readonly property bool low: stage.hud.stance === "crouch"

    width: 36
    height: 52
    Rectangle { x: 13; y: icon.low ? 16 : 7; width: 10; height: 10; radius: 5; color: "white" }
    Rectangle { x: 12; y: icon.low ? 27 : 18; width: 12; height: icon.low ? 12 : 16; radius: 2; color: "white" }
    Rectangle { x: 12; y: icon.low ? 38 : 33; width: 5; height: icon.low ? 8 : 13; radius: 2; color: "white" }
    Rectangle {
        x: icon.low ? 17 : 19
        y: icon.low ? 38 : 33
        width: icon.low ? 11 : 5
        height: icon.low ? 5 : 13
        radius: 2
        color: "white"
    }
}
