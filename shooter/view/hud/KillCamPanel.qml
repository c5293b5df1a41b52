// After a death, while the kill camera looks at the killer: who he is, his level and health, the gun, and the count
// to the respawn.
import QtQuick
import Pelmix.Shooter
import Pelmix.Shooter.LobbyScreens

HudPanel {
    id: panel

    required property ShooterStage stage
    readonly property var cam: stage.hud.widgets.killCam || ({})

    visible: stage.hud.killCamera && !stage.menus.pauseOpen
    // Room on both sides for the arrows.
    width: Math.max(320, column.implicitWidth + 100)
    height: column.implicitHeight + 20
    color: "#b0201010"
    Column {
        id: column
        anchors.centerIn: parent
        spacing: 3
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "KILLED IN ACTION"
            color: "#ff8a70"
            font.pixelSize: 14
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: panel.cam.spectating || ""
            textFormat: Text.RichText
            color: "#c8d0d8"
        }
        // The killer's calling card with his emblem, his name and his level on it, as he equipped them; his name and
        // level alone until his card has come.
        Item {
            objectName: "killerCard"
            readonly property bool drawn: panel.cam.card !== undefined && panel.cam.card.drawn === true
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(260, killerName.implicitWidth + (drawn ? 96 : 40))
            height: drawn ? 64 : killerName.implicitHeight
            CallingCard {
                objectName: "killerCallingCard"
                anchors.fill: parent
                visible: parent.drawn
                showName: false
                look: visible ? panel.cam.card.card : ({})
            }
            EmblemBadge {
                id: killerEmblem
                objectName: "killerEmblem"
                anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
                visible: parent.drawn
                width: 52
                height: 52
                look: visible ? panel.cam.card.emblem : ({})
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: parent.drawn ? killerEmblem.width + 16 : (parent.width - width) / 2
                spacing: 8
                LevelBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    level: panel.cam.level || ({})
                }
                Text {
                    id: killerName
                    objectName: "killerName"
                    // Escaped by the stage, so a name is never read as markup.
                    text: panel.cam.killer || panel.stage.hud.killer.toString()
                    textFormat: panel.cam.killer ? Text.StyledText : Text.PlainText
                    color: "white"
                    style: Text.Raised
                    styleColor: "#80000000"
                    font.pixelSize: 22
                    font.bold: true
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: gunName.text.length > 0 || gunIcon.visible
            spacing: 8
            FeedIcon {
                id: gunIcon
                objectName: "GunImage"
                anchors.verticalCenter: parent.verticalCenter
                visible: kind !== ""
                kind: panel.cam.gunImage || ""
                tint: "#f0c040"
            }
            Text {
                id: gunName
                anchors.verticalCenter: parent.verticalCenter
                text: [panel.cam.gun || "", panel.cam.health || ""].filter(part => part.length > 0).join("   ·   ")
                textFormat: Text.StyledText
                color: "#f0c040"
                font.pixelSize: 13
            }
        }
        // Another player watched instead, by the arrows.
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: panel.stage.hud.watched !== "" && panel.stage.hud.watched !== panel.stage.hud.killer
            text: "WATCHING " + panel.stage.hud.watched
            textFormat: Text.PlainText
            color: "#c8d0d8"
            font.pixelSize: 12
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: panel.cam.countdown || ""
            color: "white"
            font.pixelSize: 16
            font.bold: true
        }
    }
    Repeater {
        model: [false, true]
        delegate: Rectangle {
            required property bool modelData
            x: modelData ? panel.width - width - 8 : 8
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 18
            color: arrowArea.containsMouse ? "#e0b040" : "#66000000"
            Text {
                anchors.centerIn: parent
                text: parent.modelData ? "›" : "‹"
                color: "white"
                font.pixelSize: 24
                font.bold: true
            }
            MouseArea {
                id: arrowArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: panel.stage.hud.changeKillCameraTarget(parent.modelData)
            }
        }
    }
}
