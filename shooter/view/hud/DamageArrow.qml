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
            // Inset by the edge's width, which would otherwise be cut at the canvas's bounds.
            const inset = 1.5;
            context.moveTo(width / 2, inset);
            context.lineTo(width - inset, height - inset);
            context.quadraticCurveTo(width / 2, height * 0.55, inset, height - inset);
            context.closePath();
            context.fill();
            // A dark edge, so that the arrow reads over a red car or a sunset as over the grey yard.
            context.lineWidth = 2;
            context.strokeStyle = "#cc101418";
            context.stroke();
        }
    }
}
