// The pause menu that Escape opens: back to the match, a suicide, or leaving, with the question before leaving.
import QtQuick
import Pelmix.Shooter

Rectangle {
    id: menu

    required property ShooterStage stage

    // The touch layout's editor takes the screen while it is open.
    visible: (stage.menuOpen || stage.leaveQuestion.length > 0) && stage.touch.editing !== true
    color: "#a0080c12"
    MouseArea { anchors.fill: parent }
    Row {
        visible: menu.stage.leaveQuestion.length === 0
        anchors.centerIn: parent
        spacing: 28
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: menu.stage.levelName.toUpperCase()
                color: "#e0b040"
                font.pixelSize: 24
                font.bold: true
            }
            HudButton { objectName: "resume"; label: "RESUME"; onClicked: menu.stage.resume() }
            HudButton {
                objectName: "suicide"
                visible: !menu.stage.killCamera
                label: "SUICIDE"
                onClicked: menu.stage.suicide()
            }
            // The view, where the game lets the player choose it.
            HudButton {
                objectName: "viewMode"
                visible: menu.stage.hud.viewChoice === true
                label: "VIEW: " + (menu.stage.hud.thirdPerson ? "THIRD PERSON" : "FIRST PERSON")
                onClicked: menu.stage.setViewMode(menu.stage.hud.thirdPerson ? 0 : 1)
            }
            HudButton { objectName: "operators"; label: "OPERATOR"; onClicked: menu.stage.openOperators() }
            HudButton {
                visible: menu.stage.touchInput
                label: "EDIT CONTROLS"
                onClicked: menu.stage.editTouchLayout(true)
            }
            // The phone's options, each a toggle that names its state.
            HudButton {
                visible: menu.stage.touchInput
                label: "AUTO FIRE: " + (menu.stage.touch.autoFire ? "ON" : "OFF")
                onClicked: menu.stage.setTouchOption("autoFire", !menu.stage.touch.autoFire)
            }
            HudButton {
                visible: menu.stage.touchInput
                label: "AUTO AIM: " + (menu.stage.touch.autoAim ? "ON" : "OFF")
                onClicked: menu.stage.setTouchOption("autoAim", !menu.stage.touch.autoAim)
            }
            HudButton { objectName: "leaveMatch"; label: "LEAVE MATCH"; onClicked: menu.stage.leaveMatch() }
        }
        LevelsCard {
            anchors.verticalCenter: parent.verticalCenter
            levels: menu.stage.hud.levels || ({})
        }
    }
    Column {
        visible: menu.stage.leaveQuestion.length > 0
        anchors.centerIn: parent
        spacing: 16
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: menu.stage.leaveQuestion
            color: "white"
            font.pixelSize: 20
            font.bold: true
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            HudButton { objectName: "leaveYes"; width: 124; label: "YES"; onClicked: menu.stage.confirmLeave(true) }
            HudButton { objectName: "leaveNo"; width: 124; label: "NO"; onClicked: menu.stage.confirmLeave(false) }
        }
    }
}
