// The match's figures over the scene, each widget its own component (hud/): the clock between the team scores,
// health, ammunition and its warning, the crosshair, the damage arrow, the kill camera's panel, the pause menu, the
// round-finish screen and the scoreboard; here also the kill feed, the chat and the prompts. Their texts come in the
// match's own tags, turned into rich text by the stage.
import QtQuick
import Pelmix.Shooter

Item {
    id: hud

    required property ShooterStage stage
    // The height of the top corners that a bar of the app takes over the match, which the kill feed keeps clear of.
    property real cornerInset: 0

    component Panel: Rectangle {
        color: "#99141a20"
        radius: 6
    }

    // The red of a hit, fading as the player recovers.
    Rectangle {
        anchors.fill: parent
        color: "#c01010"
        opacity: hud.stage.damageOverlay * 0.45
        visible: opacity > 0.01
    }

    readonly property var match: hud.stage.match
    readonly property bool inMatch: (match.mode || "").length > 0

    ScorePanel {
        id: top
        stage: hud.stage
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 10
    }

    Panel {
        visible: (hud.match.waiting || "").length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: top.bottom
        anchors.topMargin: 8
        width: waiting.implicitWidth + 24
        height: waiting.implicitHeight + 12
        Text {
            id: waiting
            anchors.centerIn: parent
            text: hud.match.waiting || ""
            textFormat: Text.RichText
            color: "white"
            font.pixelSize: 16
        }
    }

    // The pre-match countdown.
    Text {
        visible: (hud.match.countdown || 0) > 0
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -60
        text: hud.match.countdown || ""
        color: "#ffd75e"
        style: Text.Outline
        styleColor: "#a0141a20"
        font.pixelSize: 96
        font.bold: true
    }

    // The chat's line editor, opened by the chat keys: Return sends the line, Escape closes it.
    Panel {
        id: editor
        visible: hud.match.chatOpen || false
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 14
        anchors.bottomMargin: 78
        width: 380
        height: 30
        onVisibleChanged: {
            if (visible) {
                line.text = "";
                line.forceActiveFocus();
            } else {
                hud.parent.forceActiveFocus();
            }
        }
        Text {
            id: target
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "[" + (hud.match.chatTarget || "ALL") + "]"
            color: "#ffd75e"
            font.pixelSize: 13
            font.bold: true
        }
        TextInput {
            id: line
            anchors.left: target.right
            anchors.right: parent.right
            anchors.leftMargin: 6
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.pixelSize: 14
            maximumLength: 200
            clip: true
            onAccepted: hud.stage.sendChat(text)
            Keys.onEscapePressed: hud.stage.sendChat("")
        }
    }

    // The room chat: the last lines, fading out a few seconds after the last one.
    Column {
        anchors.left: parent.left
        anchors.bottom: editor.visible ? editor.top : parent.bottom
        anchors.leftMargin: 14
        anchors.bottomMargin: editor.visible ? 6 : 80
        spacing: 2
        opacity: hud.match.chatAlpha || 0
        Repeater {
            model: hud.match.chat || []
            delegate: Text {
                required property string modelData
                text: modelData
                textFormat: Text.PlainText
                color: "white"
                style: Text.Outline
                styleColor: "#a0141a20"
                font.pixelSize: 13
            }
        }
    }

    Column {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        anchors.topMargin: 12 + hud.cornerInset
        spacing: 4
        // A kill reads killer, weapon, head shot, victim; a notice is its own text.
        Repeater {
            model: hud.stage.killFeedRows
            delegate: Panel {
                id: feedLine
                required property var modelData
                readonly property bool kill: modelData.kill === true
                anchors.right: parent.right
                width: (kill ? killParts.implicitWidth : notice.implicitWidth) + 16
                height: (kill ? killParts.implicitHeight : notice.implicitHeight) + 8
                Text {
                    id: notice
                    visible: !feedLine.kill
                    anchors.centerIn: parent
                    text: feedLine.kill ? "" : feedLine.modelData.text
                    textFormat: Text.RichText
                    color: "white"
                    font.pixelSize: 14
                }
                Row {
                    id: killParts
                    visible: feedLine.kill
                    anchors.centerIn: parent
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: feedLine.modelData.left ?? ""
                        textFormat: Text.PlainText
                        color: feedLine.modelData.color || "white"
                        font.pixelSize: 14
                        font.bold: true
                    }
                    FeedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: kind !== ""
                        kind: feedLine.modelData.icon ?? ""
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: text !== ""
                        text: feedLine.kill && feedLine.modelData.icon === "" ? feedLine.modelData.text : ""
                        textFormat: Text.PlainText
                        color: "#d8dde4"
                        font.pixelSize: 13
                    }
                    FeedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: feedLine.modelData.headShot === true
                        kind: "headshot"
                        tint: "#70abff"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: feedLine.modelData.right ?? ""
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 14
                    }
                }
            }
        }
    }

    // The crosshair and its warning; none in a vehicle's seat.
    Crosshair {
        id: crosshair
        stage: hud.stage
        visible: !hud.stage.killCamera && !hud.stage.vehicle.panel && hud.stage.hud.crosshairShown !== false
        anchors.centerIn: parent
    }

    // The player's stance beside his health: a figure upright, or down on one knee.
    HudPanel {
        id: stancePanel
        anchors.left: healthPanel.right
        anchors.leftMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        width: 36
        height: 52
        readonly property bool low: hud.stage.stance === "crouch"
        Rectangle { x: 13; y: stancePanel.low ? 16 : 7; width: 10; height: 10; radius: 5; color: "white" }
        Rectangle { x: 12; y: stancePanel.low ? 27 : 18; width: 12; height: stancePanel.low ? 12 : 16; radius: 2; color: "white" }
        Rectangle { x: 12; y: stancePanel.low ? 38 : 33; width: 5; height: stancePanel.low ? 8 : 13; radius: 2; color: "white" }
        Rectangle {
            x: stancePanel.low ? 17 : 19
            y: stancePanel.low ? 38 : 33
            width: stancePanel.low ? 11 : 5
            height: stancePanel.low ? 5 : 13
            radius: 2
            color: "white"
        }
    }

    AmmoWarning {
        stage: hud.stage
        visible: crosshair.visible && hud.stage.hud.warningShown === true
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.verticalCenter
        anchors.topMargin: 46
    }

    DamageArrow {
        stage: hud.stage
        visible: !hud.stage.killCamera && opacity > 0.01
        anchors.centerIn: parent
    }

    HealthPanel {
        id: healthPanel
        stage: hud.stage
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 14
    }

    AmmoPanel {
        visible: !hud.stage.vehicle.panel && !hud.stage.killCamera
        stage: hud.stage
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 14
    }

    // The equipped slots, shown for a while after a switch, the frame behind the slot taken.
    Item {
        id: loadout
        readonly property int slotWidth: 86
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 14
        anchors.bottomMargin: 132
        width: hud.stage.loadoutSlots.length * (slotWidth + 6)
        height: 34
        opacity: hud.stage.loadoutAlpha
        visible: opacity > 0
        Rectangle {
            x: hud.stage.loadoutFrame * (loadout.slotWidth + 6)
            width: loadout.slotWidth
            height: parent.height
            radius: 8
            color: "#f0c040"
        }
        Row {
            spacing: 6
            Repeater {
                model: hud.stage.loadoutSlots
                delegate: Rectangle {
                    required property string modelData
                    required property int index
                    width: loadout.slotWidth
                    height: loadout.height
                    radius: 8
                    color: "transparent"
                    border.color: "#55ffffff"
                    Text {
                        anchors.centerIn: parent
                        text: (parent.index + 1) + "  " + parent.modelData
                        color: parent.index === hud.stage.loadoutCurrent ? "#101820" : "white"
                        font.pixelSize: 13
                        font.bold: parent.index === hud.stage.loadoutCurrent
                    }
                }
            }
        }
    }

    Panel {
        visible: hud.stage.prompt.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 84
        width: prompt.implicitWidth + 24
        height: prompt.implicitHeight + 12
        Text {
            id: prompt
            anchors.centerIn: parent
            text: hud.stage.prompt
            textFormat: Text.RichText
            color: "white"
            font.pixelSize: 16
        }
    }

    // At a vehicle's door: the key to press and what it does; a tap does the same.
    Panel {
        id: vehiclePrompt
        visible: !!hud.stage.vehicle.prompt
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 130
        width: promptRow.implicitWidth + 28
        height: 46
        border.color: "#e0b040"
        Row {
            id: promptRow
            anchors.centerIn: parent
            spacing: 10
            Rectangle {
                width: promptKey.implicitWidth + 16
                height: 28
                radius: 4
                color: "#e0b040"
                Text {
                    id: promptKey
                    anchors.centerIn: parent
                    text: hud.stage.vehicle.promptInput || ""
                    color: "#141a20"
                    font.pixelSize: 14
                    font.bold: true
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: hud.stage.vehicle.promptText || ""
                color: "white"
                font.pixelSize: 16
                font.bold: true
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: hud.stage.enterVehicle()
        }
    }

    // In a helicopter: the gun's heat gauge, a ring filled a quarter when the gun is cold and empty when it is hot.
    Canvas {
        id: heatGauge
        visible: !!hud.stage.vehicle.heli
        property real fill: hud.stage.vehicle.heat === undefined ? 0.25 : hud.stage.vehicle.heat
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 26
        anchors.bottomMargin: 90
        width: 120
        height: 120
        onFillChanged: requestPaint()
        onVisibleChanged: requestPaint()
        onPaint: {
            const g = getContext("2d");
            g.reset();
            const c = width / 2, r = width / 2 - 10;
            g.lineWidth = 12;
            g.strokeStyle = "#55000000";
            g.beginPath();
            g.arc(c, c, r, 0, 2 * Math.PI);
            g.stroke();
            // Cool is green, hot is red: the colour follows how much of the quarter is left.
            const cool = Math.max(0, Math.min(1, fill / 0.25));
            g.strokeStyle = Qt.rgba(1 - cool * 0.6, 0.35 + cool * 0.5, 0.25, 1);
            g.beginPath();
            g.arc(c, c, r, -Math.PI / 2, -Math.PI / 2 + fill * 2 * Math.PI);
            g.stroke();
        }
        Text {
            anchors.centerIn: parent
            text: "GUN"
            color: "white"
            font.pixelSize: 14
            font.bold: true
        }
    }

    // Inside a vehicle: its name, its health bar and the way out.
    Panel {
        visible: !!hud.stage.vehicle.panel
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 18
        anchors.bottomMargin: 74
        width: 250
        height: 76
        Text {
            x: 12
            y: 8
            text: hud.stage.vehicle.name || ""
            color: "white"
            font.pixelSize: 14
            font.bold: true
        }
        Rectangle {
            id: healthTrack
            x: 12
            y: 32
            width: 160
            height: 14
            radius: 3
            color: "#55000000"
            border.color: "#40ffffff"
            Rectangle {
                width: healthTrack.width * Math.max(0, Math.min(1, hud.stage.vehicle.health || 0))
                height: parent.height
                radius: 3
                color: hud.stage.vehicle.healthColor || "#40c040"
            }
        }
        Text {
            x: 12
            y: 50
            text: Math.round((hud.stage.vehicle.health || 0) * 100) + "%"
            color: "#d0d6dc"
            font.pixelSize: 12
        }
        Rectangle {
            x: 184
            y: 18
            width: 54
            height: 40
            radius: 6
            color: exitArea.containsMouse ? "#e0b040" : "#cc1c2430"
            border.color: "#e0b040"
            Text {
                anchors.centerIn: parent
                text: "EXIT"
                color: "white"
                font.pixelSize: 13
                font.bold: true
            }
            MouseArea {
                id: exitArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: hud.stage.exitVehicle()
            }
        }
    }

    Panel {
        visible: hud.stage.spawnProtection.length > 0 && !hud.stage.killCamera
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: top.bottom
        anchors.topMargin: 10
        width: protection.implicitWidth + 28
        height: protection.implicitHeight + 14
        border.color: "#6aa8ff"
        Text {
            id: protection
            anchors.centerIn: parent
            text: hud.stage.spawnProtection
            textFormat: Text.RichText
            color: "#cfe6ff"
            font.pixelSize: 17
        }
    }

    LevelUpNotice {
        stage: hud.stage
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 110
    }

    // After a death: who killed the player, while the kill camera looks at him.
    KillCamPanel {
        stage: hud.stage
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 90
    }

    PauseMenu {
        stage: hud.stage
        anchors.fill: parent
    }

    // The team buttons of a room whose players choose their team, each in its team's colour.
    Column {
        visible: hud.match.joinButtons || false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: parent.height * 0.2
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "CHOOSE YOUR TEAM"
            color: "white"
            font.pixelSize: 20
            font.bold: true
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            Repeater {
                model: 2
                delegate: Rectangle {
                    id: teamButton
                    required property int index
                    readonly property color tint: (index === 0 ? hud.match.team1Color : hud.match.team2Color)
                                                  || (index === 0 ? "#6aa8ff" : "#8be08b")
                    width: 200
                    height: 56
                    radius: 8
                    color: teamArea.containsMouse ? tint : "#cc1c2430"
                    border.color: tint
                    border.width: 2
                    Text {
                        anchors.centerIn: parent
                        text: ("Join " + ((teamButton.index === 0 ? hud.match.team1Name : hud.match.team2Name) || ""))
                              .toUpperCase()
                        color: teamArea.containsMouse ? "#141a20" : teamButton.tint
                        font.pixelSize: 19
                        font.bold: true
                    }
                    MouseArea {
                        id: teamArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: hud.stage.joinTeam(teamButton.index + 1)
                    }
                }
            }
        }
    }

    // Until the match is ready the arena stays dark.
    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: hud.stage.blackScreen
        visible: opacity > 0
    }

    RoundFinishScreen {
        stage: hud.stage
        anchors.fill: parent
    }

    // The scoreboard, while its key is held.
    ScoreboardPanel {
        stage: hud.stage
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: top.bottom
        anchors.topMargin: 16
    }
}
