// The arrow round the crosshair that points toward whoever hurt the local player, turning as he turns and fading.
import QtQuick
import Pelmix.Shooter

Item {
    id: arrow

    required property ShooterStage stage

    width: 220
    height: 220
    rotation: stage.hud.widgets.damageAngle ?? 0
    opacity: stage.hud.widgets.damageAlpha ?? 0
    visible: opacity > 0.01
    Canvas {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0
        width: 56
        height: 22
        onPaint: {
            const context = getContext("2d");
            context.reset();
            context.fillStyle = "#e03020";
            context.beginPath();
            context.moveTo(width / 2, 0);
            context.lineTo(width, height);
            context.quadraticCurveTo(width / 2, height * 0.55, 0, height);
            context.closePath();
            context.fill();
        }
    }
}
