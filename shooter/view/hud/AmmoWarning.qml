// Under the crosshair as the magazine empties: "RELOAD", then "Low Ammo", then "Out of ammo".
import QtQuick
import Pelmix.Shooter

Text {
    id: warning

    required property ShooterStage stage

    visible: stage.hud.widgets.warningShown === true
    text: stage.hud.widgets.warningText || ""
    textFormat: Text.PlainText
    color: stage.hud.widgets.warningColor || "white"
    style: Text.Outline
    styleColor: "#c0141a20"
    font.pixelSize: 16
    font.bold: true
}
