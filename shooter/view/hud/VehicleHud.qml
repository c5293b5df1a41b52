// The vehicles' widgets: at a vehicle's door the key to press and what it does (a tap does the same); in a
// helicopter the gun's heat gauge; inside any vehicle its name, health bar and the way out.
import QtQuick
import Pelmix.Shooter

Item {
    id: panel

    required property ShooterStage stage
    // With the touch canvas the seat's panel goes to the top left, under the health, and the heat gauge between the
    // stick and the buttons.
    property bool touchLayout: false
    // What stands by the screen's edges while he sits: the heat gauge, the tank's hull and the seat's panel, which the
    // marks held at the edge keep clear of.
    readonly property var edgePanels: [heatGauge, hullDisplay, seatPanel]

    // At a vehicle's door: the key to press and what it does; a tap does the same.
    HudPanel {
        id: vehiclePrompt
        visible: !!panel.stage.vehicles.state.prompt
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
                    text: panel.stage.vehicles.state.promptInput || ""
                    color: "#141a20"
                    font.pixelSize: 14
                    font.bold: true
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: panel.stage.vehicles.state.promptText || ""
                color: "white"
                font.pixelSize: 16
                font.bold: true
            }
        }
        // While the match holds the pointer a click is the gun's: the key enters.
        MouseArea {
            anchors.fill: parent
            enabled: !panel.stage.pointerHeld
            onClicked: panel.stage.vehicles.enter()
        }
    }

    // In a helicopter: the gun's heat gauge, a ring filled a quarter when the gun is cold and empty when it is hot.
    Canvas {
        id: heatGauge
        objectName: "gunOverheatBar"
        visible: !!panel.stage.vehicles.state.heli
        property real fill: panel.stage.vehicles.state.heat === undefined ? 0.25 : panel.stage.vehicles.state.heat
        // Left of the kill streaks' slots, which keep the bottom right above the gun's place.
        x: panel.touchLayout ? 262 : parent.width - width - 216
        y: parent.height - height - (panel.touchLayout ? 14 : 90)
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

    // In a tank: its hull seen from above, turned by how far the hull's heading is from the view's (the view is up),
    // under a turret and a barrel that point where the player looks.
    HudPanel {
        id: hullDisplay
        objectName: "tankBaseIconRect"
        visible: !!panel.stage.vehicles.state.panel && panel.stage.vehicles.state.hullAngle !== undefined
        anchors.left: seatPanel.right
        anchors.leftMargin: 10
        anchors.bottom: seatPanel.bottom
        width: 76
        height: 76
        Item {
            anchors.centerIn: parent
            width: 30
            height: 46
            rotation: panel.stage.vehicles.state.hullAngle || 0
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: "#6a7a4a"
                border.color: "#d0d6dc"
                border.width: 2
            }
            // The hull's front: a bar across its nose.
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 3
                width: parent.width - 8
                height: 4
                radius: 2
                color: "#e0b040"
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 10
            width: 4
            height: 30
            radius: 2
            color: "white"
        }
        Rectangle {
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: 9
            color: "#3c4830"
            border.color: "white"
            border.width: 2
        }
    }

    // Inside a vehicle: its name, its health bar and the way out.
    HudPanel {
        id: seatPanel
        objectName: "vehicleStatsUI"
        visible: !!panel.stage.vehicles.state.panel
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 18
        anchors.bottomMargin: panel.touchLayout ? parent.height - 124 - height : 74
        width: 250
        height: 76
        Text {
            x: 12
            y: 8
            text: panel.stage.vehicles.state.name || ""
            color: "white"
            font.pixelSize: 14
            font.bold: true
        }
        Rectangle {
            id: healthTrack
            objectName: "healthBarImg"
            x: 12
            y: 32
            width: 160
            height: 14
            radius: 3
            color: "#55000000"
            border.color: "#40ffffff"
            Rectangle {
                width: healthTrack.width * Math.max(0, Math.min(1, panel.stage.vehicles.state.health || 0))
                height: parent.height
                radius: 3
                color: panel.stage.vehicles.state.healthColor || "#40c040"
            }
        }
        Text {
            x: 12
            y: 50
            text: Math.round((panel.stage.vehicles.state.health || 0) * 100) + "%"
            color: "#d0d6dc"
            font.pixelSize: 12
        }
        Rectangle {
            objectName: "exitButton"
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
                onClicked: panel.stage.vehicles.exit()
            }
        }
    }
}
