// The round modes' and kill streaks' panels over the scene: demolition's planted message, guide and progress bar,
// elimination's rosters, the count to the next round, gun race's leader, the ability slots (their banners stand with
// the HUD's other notices), and the minimap, which shows noise while an enemy's counter-UAV jams it; and whom a fallen
// player watches.
import QtQuick
import Pelmix.Shooter

Item {
    id: panels

    required property ShooterStage stage
    // The kill feed: an objective's icon held at the screen's edge stays clear of it.
    property Item avoid: null
    // The fallen's panel at the bottom, which the line of the team-mate he watches keeps above.
    property Item below: null
    readonly property rect avoided: avoid && avoid.visible && avoid.height > 0
        ? (avoid.x, avoid.y, avoid.width, avoid.height, avoid.mapToItem(panels, 0, 0, avoid.width, avoid.height))
        : Qt.rect(0, 0, 0, 0)
    // The HUD's panels that an icon held at the screen's edge keeps clear of, besides the kill feed (the health and
    // ammo panels along the bottom).
    property var panelsClear: []
    readonly property var clearBoxes: {
        const boxes = [panels.avoided];
        for (const each of panels.panelsClear) {
            if (each && each.visible && each.height > 0)
                boxes.push((each.x, each.y, each.width, each.height,
                            each.mapToItem(panels, 0, 0, each.width, each.height)));
        }
        return boxes;
    }
    readonly property var modes: stage.hud.modes
    readonly property var demolition: modes.demolition
    readonly property var elimination: modes.elimination
    readonly property var abilities: modes.abilities
    // The count to the next round, empty while none runs: the HUD shows it first among its notices of the moment, as
    // the round's last kill brings its own notice with it.
    readonly property string roundCountdown: (demolition && demolition.round) || (elimination && elimination.round) || ""
    // Between rounds: who won the last one and why, and which round is next.
    readonly property string roundResult: roundCountdown.length === 0 ? ""
        : (demolition && demolition.roundResult) || (elimination && elimination.roundResult) || ""
    readonly property bool minimapShown: minimap.visible
    readonly property real minimapRight: minimap.x + minimap.width
    readonly property bool slotsShown: slots.visible
    readonly property Item minimapArea: minimap
    readonly property Item streakSlots: slots
    // Where the ability slots stand on the panel, which the HUD's prompts keep clear of.
    readonly property rect slotsRect: Qt.rect(slots.x, slots.y, slots.width, slots.height)
    // With the touch canvas the minimap goes to the top left under the health, the ability slots between the stick
    // and the buttons, and demolition's guide higher up.
    property bool touchLayout: false
    // How far the touch layout's widgets at the top left keep below the window's top.
    property real topInset: 0
    // On the desktop, what stands above the rosters and the gun race's leader at the top left (the ping, its warning).
    property real leftTop: 100
    // The bottom of the rosters or the gun race's leader at the top left, 0 while neither shows; the room's news keep
    // under it.
    readonly property real leftBottom: Math.max(team1Roster.visible ? team1Roster.y + team1Roster.height : 0,
                                                leader.visible ? leader.y + leader.height : 0)
    // The match's 3D view and the HUD's scale, by which a point in the world finds its place on this panel.
    property var view: null
    property real unit: 1
    readonly property real markerSize: Math.max(20, Math.min(60, width * unit / 1920 * 20)) / unit

    function onPanel(place) {
        const point = panels.view ? panels.view.mapFrom3DScene(place) : Qt.vector3d(-1000, -1000, 0);
        return Qt.point(point.x / panels.unit, point.y / panels.unit);
    }

    // The sentry guns: each one's icon over its head, green for the player's side, red for the enemy's.
    Repeater {
        model: panels.modes.turrets || []
        delegate: Item {
            id: turretIcon
            required property var modelData
            // Again whenever the camera moves.
            readonly property point at: panels.stage.cameraPosition, panels.stage.cameraRotation,
                panels.onPanel(modelData.place)
            readonly property color tint: modelData.friendly ? "#40d040" : "#ff4030"
            x: at.x - width / 2
            y: at.y - height / 2
            width: panels.markerSize
            height: width
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: "#aa141a20"
                border.color: turretIcon.tint
                border.width: 2
            }
            AbilityIcon {
                anchors.centerIn: parent
                scale: turretIcon.width / 34
                kind: "sentry-gun"
                tint: turretIcon.tint
            }
        }
    }

    // The objectives: a flag in its team's colour over its place or its carrier, the bomb where it lies, the bomb
    // sites by their letters; kept inside the screen's border, and at its edge toward one behind the camera, where
    // two held at one spot stand side by side.
    readonly property real objectiveSize: 26
    // Where each is seen, again whenever the camera moves: over its place, or far past the edge toward it.
    readonly property var objectivesSeen: panels.stage.cameraPosition, panels.stage.cameraRotation,
        (panels.modes.objectives || []).map(each => {
            const seen = each.place === undefined
                ? Qt.point(panels.width / 2 + each.dx * panels.width, panels.height / 2 + each.dy * panels.height)
                : panels.onPanel(each.place);
            return {x: seen.x, y: seen.y, size: panels.objectiveSize};
        })
    readonly property var objectivesPlaced: stage.hud.clampIcons(objectivesSeen, width, height, clearBoxes)
    Repeater {
        model: panels.modes.objectives || []
        delegate: Item {
            id: objective
            required property var modelData
            required property int index
            readonly property point at: panels.objectivesPlaced[index] || Qt.point(-width, -height)
            objectName: "objective:" + modelData.kind + (modelData.label || "")
            x: at.x - width / 2
            y: at.y - height / 2
            width: panels.objectiveSize
            height: width
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "#aa141a20"
                border.color: objective.modelData.color
                border.width: 2
            }
            // A flag on its pole.
            Item {
                anchors.fill: parent
                visible: objective.modelData.kind === "flag"
                Rectangle { x: 8; y: 5; width: 2; height: 16; color: "white" }
                Rectangle { x: 10; y: 5; width: 10; height: 8; color: objective.modelData.color }
            }
            // The bomb and its fuse.
            Item {
                anchors.fill: parent
                visible: objective.modelData.kind === "bomb"
                Rectangle { x: 6; y: 9; width: 14; height: 12; radius: 3; color: "#30343a"; border.color: "white" }
                Rectangle { x: 9; y: 12; width: 8; height: 3; color: objective.modelData.color }
                Rectangle { x: 12; y: 4; width: 2; height: 5; color: objective.modelData.color }
            }
            // A bomb site's letter.
            Text {
                anchors.centerIn: parent
                visible: objective.modelData.kind === "site"
                text: objective.modelData.label || ""
                textFormat: Text.PlainText
                color: objective.modelData.color
                font.pixelSize: 15
                font.bold: true
            }
        }
    }

    // From the missile's nose, the enemies it marks: a full diamond where the missile sees him, a hollow one behind
    // cover.
    Repeater {
        model: panels.modes.markers || []
        delegate: Item {
            required property var modelData
            readonly property point at: panels.stage.cameraPosition, panels.stage.cameraRotation,
                panels.onPanel(modelData.place)
            x: at.x - width / 2
            y: at.y - height / 2
            width: panels.markerSize
            height: width
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.7
                height: width
                rotation: 45
                color: parent.modelData.covered ? "transparent" : "#ff4030"
                border.color: parent.modelData.covered ? "#ffb0a0" : "#ffe0d8"
                border.width: 2
            }
        }
    }

    component Caption: Text {
        color: "white"
        font.pixelSize: 15
        font.bold: true
        style: Text.Outline
        styleColor: "#aa000000"
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.RichText
    }

    // Fallen in a round, the player watches a living team-mate until the next one; while the kill camera's card
    // shows, it names him, and this line gives way to it.
    Caption {
        objectName: "spectatingLine"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Math.max(96, panels.below && panels.below.visible && panels.below.opacity > 0
            ? panels.height - panels.below.y - panels.below.height * (1 - panels.below.scale) + 8 : 0)
        font.pixelSize: 16
        textFormat: Text.PlainText
        text: panels.modes.spectating ? "در حال تماشای " + panels.modes.spectating : ""
        visible: text.length > 0 && !(panels.below && panels.below.visible)
    }

    // Demolition: the planted message, the guide and the plant's or defuse's progress.
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 64
        spacing: 6
        visible: !!panels.demolition
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: planted.implicitWidth + 36
            height: planted.implicitHeight + 16
            radius: 6
            color: "#cc8a1010"
            border.color: "#ff5040"
            visible: !!panels.demolition && panels.demolition.planted.length > 0
            Caption {
                id: planted
                anchors.centerIn: parent
                text: panels.demolition ? panels.demolition.planted : ""
                font.pixelSize: 18
            }
        }
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * (panels.touchLayout ? 0.36 : 0.62)
        spacing: 8
        visible: !!panels.demolition
        Caption {
            anchors.horizontalCenter: parent.horizontalCenter
            text: panels.demolition ? panels.demolition.guide : ""
            visible: text.length > 0
        }
        Rectangle {
            objectName: "bombProgress"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 320
            height: 14
            radius: 7
            color: "#99141a20"
            border.color: "#e0b040"
            visible: !!panels.demolition && panels.demolition.progress >= 0
            Rectangle {
                x: 2
                y: 2
                height: parent.height - 4
                radius: 5
                width: Math.max(0, (parent.width - 4) * (panels.demolition ? panels.demolition.progress : 0))
                color: panels.demolition && panels.demolition.defusing ? "#70abff" : "#e0b040"
            }
        }
    }

    // Demolition: the bomb on the local player's back, beside the minimap.
    Rectangle {
        objectName: "bombCarrier"
        visible: !!panels.demolition && panels.demolition.carrier === true
        x: minimap.x + minimap.width + 8
        y: minimap.y
        width: 34
        height: 34
        radius: 6
        color: "#cc141a20"
        border.color: "#ffb040"
        border.width: 2
        Rectangle { x: 8; y: 12; width: 18; height: 15; radius: 3; color: "#30343a"; border.color: "white" }
        Rectangle { x: 12; y: 16; width: 10; height: 4; color: "#ffb040" }
        Rectangle { x: 16; y: 6; width: 2; height: 6; color: "#ffb040" }
    }

    // Elimination: who stands and who fell, a column a team.
    component Roster: Column {
        required property var alive
        required property var dead
        required property color tint
        spacing: 2
        Repeater {
            model: alive
            Rectangle {
                required property string modelData
                width: 150
                height: 18
                radius: 4
                color: Qt.rgba(tint.r, tint.g, tint.b, 0.55)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    text: modelData
                    color: "white"
                    font.pixelSize: 13
                    font.bold: true
                }
            }
        }
        Repeater {
            model: dead
            Rectangle {
                required property string modelData
                width: 150
                height: 18
                radius: 4
                color: "#88202020"
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    text: "\u2715  " + modelData
                    color: "#9a9a9a"
                    font.pixelSize: 13
                    font.strikeout: true
                }
            }
        }
    }
    // Both teams side by side on the left: the top right is the kill feed's.
    Roster {
        id: team1Roster
        x: panels.touchLayout && minimap.visible ? minimap.x + minimap.width + 10 : 16
        // On the desktop under the ping's plate, which stands at the top left.
        y: panels.touchLayout ? 124 + panels.topInset : Math.max(100, panels.leftTop)
        visible: !!panels.elimination
        alive: panels.elimination ? panels.elimination.team1Alive : []
        dead: panels.elimination ? panels.elimination.team1Dead : []
        tint: "#3f7fe0"
    }
    Roster {
        x: team1Roster.x + 158
        y: team1Roster.y
        visible: !!panels.elimination
        alive: panels.elimination ? panels.elimination.team2Alive : []
        dead: panels.elimination ? panels.elimination.team2Dead : []
        tint: "#4fb548"
    }

    // Gun race: who leads and on which step, where Elimination's teams stand; on a light plate, as his name and step
    // come in black.
    Rectangle {
        id: leader
        objectName: "gunRaceLeader"
        x: team1Roster.x
        y: team1Roster.y
        width: leaderText.implicitWidth + 20
        height: leaderText.implicitHeight + 10
        radius: 6
        color: "#e8e0b040"
        visible: leaderText.text.length > 0
        Text {
            id: leaderText
            anchors.centerIn: parent
            text: panels.modes.gunRace ? panels.modes.gunRace.leader : ""
            textFormat: Text.RichText
            horizontalAlignment: Text.AlignHCenter
            color: "#141a20"
            font.pixelSize: 15
            font.bold: true
        }
    }

    // The kill streaks: a slot an equipped ability, the kills still needed or its key, grey once used.
    Row {
        id: slots
        objectName: "streakSlots"
        x: panels.touchLayout ? 232 : parent.width - width - 16
        y: parent.height - height - (panels.touchLayout ? 140 : 92)
        spacing: 8
        layoutDirection: panels.touchLayout ? Qt.LeftToRight : Qt.RightToLeft
        // A streak is a living body's: none while he chooses a team or watches.
        visible: !!panels.abilities && panels.abilities.shown && panels.stage.liveBody
        Repeater {
            model: panels.abilities ? panels.abilities.slots : []
            Rectangle {
                id: slot
                required property var modelData
                readonly property bool available: modelData.state === "available"
                width: 64
                height: 78
                radius: 8
                color: available ? "#cc1c2430" : "#99141a20"
                border.color: available ? "#e0b040" : "#55ffffff"
                border.width: available ? 2 : 1
                opacity: modelData.state === "counting" || modelData.state === "used" ? 0.4 : 1
                // A click calls an available ability as its key does.
                MouseArea {
                    objectName: "abilitySlot" + slot.modelData.index
                    anchors.fill: parent
                    enabled: slot.available
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: panels.stage.hud.callAbility(slot.modelData.index)
                }
                AbilityIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 8
                    kind: slot.modelData.icon
                    tint: slot.available ? "#e0b040" : "white"
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                    width: 30
                    height: 20
                    radius: 4
                    color: slot.available ? "#e0b040" : "transparent"
                    visible: slot.modelData.state !== "used"
                    Text {
                        anchors.centerIn: parent
                        text: slot.modelData.label
                        color: slot.available ? "#141a20" : "white"
                        font.pixelSize: 13
                        font.bold: true
                    }
                }
            }
        }
    }

    // The minimap: the level from above with the player at its centre; noise while jammed. In a vehicle it stands
    // clear of the vehicle's panel, which takes its corner.
    Rectangle {
        id: minimap
        objectName: "minimap"
        readonly property bool belowVehiclePanel: !!panels.stage.vehicles.state.panel
        x: 16
        y: panels.touchLayout ? (belowVehiclePanel ? 208 : 124) + panels.topInset
                              : parent.height - height - (belowVehiclePanel ? 158 : 92)
        // Lower down, smaller, so that it keeps off the stick's ring.
        width: panels.touchLayout ? 92 - panels.topInset / 2 : 120
        height: width
        radius: 6
        clip: true
        color: "#aa1c2430"
        border.color: "#55ffffff"
        visible: panels.stage.minimap.frame.shown === true
        MiniMapView {
            anchors.fill: parent
            anchors.margins: 2
            stage: panels.stage
            visible: !jam.visible
        }
        Canvas {
            id: jam
            objectName: "minimapNoise"
            anchors.fill: parent
            visible: !!panels.abilities && panels.abilities.jammed
            property int frame: 0
            onFrameChanged: requestPaint()
            Timer {
                interval: 80
                running: jam.visible
                repeat: true
                onTriggered: jam.frame++
            }
            onPaint: {
                const context = getContext("2d");
                let seed = frame * 7919 + 1;
                for (let y = 0; y < height; y += 3) {
                    for (let x = 0; x < width; x += 3) {
                        seed = (seed * 16807) % 2147483647;
                        const grey = seed % 200 + 30;
                        context.fillStyle = Qt.rgba(grey / 255, grey / 255, grey / 255, 1);
                        context.fillRect(x, y, 3, 3);
                    }
                }
            }
        }
    }
}
