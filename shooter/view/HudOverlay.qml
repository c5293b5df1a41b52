// The match's figures over the scene, each widget its own component (hud/): the clock between the team scores,
// the kill feed, the chat, health and stance, ammunition and its warning, the crosshair, the damage arrow, the
// vehicles' widgets, the kill camera's panel, the pause menu, the round-finish screen and the scoreboard; here only
// their places and the few lines of the match's news. Their texts come in the match's own tags, turned into rich
// text by the stage. The widgets are laid out for a screen of at least 800 × 450; a smaller one (a phone's 640 ×
// 360) draws the same layout scaled down.
import QtQuick
import Pelmix.Shooter
import Pelmix.Shooter.Lobby

Item {
    id: hud

    required property ShooterStage stage
    // The match's 3D view, which places the markers of things in the world on the screen.
    property var view: null
    // The height of the top corners that a bar of the app takes over the match, which the kill feed keeps clear of.
    property real cornerInset: 0
    // Where the kill feed stands, which the team-mates' name plates keep clear of.
    readonly property Item killFeedArea: killFeed
    // The panels along the screen's edges, which the icons held at its edge keep clear of: the room's bar over the
    // top corners, the score and the ping under it, the minimap, the health, the gun's panels, the kill streaks and a
    // vehicle's.
    readonly property var edgePanels: [topBar, pauseCorner, top, pingColumn, modePanels.minimapArea, healthPanel,
        ammoPanel, weaponSlots, modePanels.streakSlots].concat(vehicleHud.edgePanels)
    readonly property var match: hud.stage.hud.match
    // The round's or the match's end has the screen: what would show through its cover gives way.
    readonly property bool finishing: match.finishShown === true || match.matchFinished === true
    readonly property real unit: Math.max(0.5, Math.min(1, width / 800, height / 450))
    // With the touch canvas the stick takes the bottom left and the hand's buttons the bottom right: health goes to
    // the top left, the gun's panel between the two.
    readonly property bool touchLayout: stage.touch.enabled
    // The touch layout's top row, and the widgets under it, keep below a bar of the app, whose corners its buttons
    // would take.
    readonly property real touchInset: touchLayout ? cornerInset : 0

    // Whether two rectangles come within that margin of each other.
    function meets(a, b, margin) {
        return a.x < b.x + b.width + margin && b.x < a.x + a.width + margin && a.y < b.y + b.height + margin
            && b.y < a.y + a.height + margin;
    }
    // How wide an item centred on the layer may be between those of the items that stand beside the middle within
    // that band of its height, each wholly on one side of it.
    function roomBeside(items, top, bottom) {
        const middle = layer.width / 2;
        let half = middle;
        for (const each of items) {
            if (!each || !each.visible || each.height <= 0)
                continue;
            const box = (each.x, each.y, each.width, each.height, each.mapToItem(layer, 0, 0, each.width, each.height));
            if (box.y >= bottom || box.y + box.height <= top)
                continue;
            if (box.x >= middle)
                half = Math.min(half, box.x - middle);
            else if (box.x + box.width <= middle)
                half = Math.min(half, middle - box.x - box.width);
        }
        return 2 * (half - 8);
    }
    // A widget's edges while it shows something; else what keeps nothing away.
    function bottomOf(item) { return item.visible && item.height > 0 ? item.y + item.height : 0; }
    function rightOf(item) { return item.visible && item.height > 0 ? item.x + item.width : 0; }
    function leftOf(item, otherwise) { return item.visible && item.height > 0 ? item.x : otherwise; }

    // The red of a hit, fading as the player recovers.
    Rectangle {
        anchors.fill: parent
        color: "#c01010"
        opacity: hud.stage.hud.damageOverlay * 0.45
        visible: opacity > 0.01
    }

    // Under the widgets: the sniper's scope and the touch canvas, which stays while the layout's editor shows its
    // controls under their marks.
    Item {
        width: hud.width / hud.unit
        height: hud.height / hud.unit
        scale: hud.unit
        transformOrigin: Item.TopLeft

        // The sniper's scope over the scene while it is up, under every widget; it has its own cross.
        ScopeOverlay {
            stage: hud.stage
            visible: !hud.stage.hud.killCamera && opacity > 0.01 && layer.visible
            anchors.fill: parent
        }

        // Below every widget, which keeps its own taps: the kill streaks' slots too.
        TouchCanvas {
            id: touchCanvas
            objectName: "touchCanvas"
            stage: hud.stage
            anchors.fill: parent
            anchors.topMargin: hud.touchInset
        }
    }

    // Where the room's in-game bar stands over the match, across the top.
    Item {
        id: topBar
        width: parent.width
        height: hud.cornerInset
    }
    // Where the lobby's match page puts its pause button, at the top left, but for the touch layout, which draws its
    // own among its buttons.
    Item {
        id: pauseCorner
        visible: !hud.touchLayout
        width: 56
        height: 56
    }

    Item {
        id: layer
        width: hud.width / hud.unit
        height: hud.height / hud.unit
        scale: hud.unit
        transformOrigin: Item.TopLeft
        // While the touch layout's editor is open the match's widgets step aside: only the controls are edited.
        visible: hud.stage.touch.canvas.editing !== true

        // The round modes' and kill streaks' panels, the minimap among them.
        ModePanels {
            id: modePanels
            stage: hud.stage
            avoid: killFeed
            below: killCam
            panelsClear: hud.edgePanels
            touchLayout: hud.touchLayout
            topInset: hud.touchInset
            leftTop: Math.max(hud.bottomOf(pingColumn), hud.bottomOf(pingWarning)) + 6
            view: hud.view
            unit: hud.unit
            anchors.fill: parent
        }

        ScorePanel {
            id: top
            objectName: "scorePanel"
            stage: hud.stage
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 10
        }

        HudPanel {
            id: waitingPanel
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
            objectName: "matchCountdown"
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

        ChatPanel {
            id: chatPanel
            stage: hud.stage
            focusBack: hud.parent
            // Nor the chat's lines, which would read through the menu's buttons.
            visible: !hud.stage.menus.pauseOpen && hud.stage.menus.leaveQuestion.length === 0
            // Beside the minimap while it shows.
            x: (modePanels.minimapShown ? modePanels.minimapRight : 0) + 14
            anchors.bottom: parent.bottom
            // Above the health, or above the stick.
            anchors.bottomMargin: hud.touchLayout ? 228 : 78
            // Its lines wrap short of the notices in the middle where they reach down beside them (its four lines
            // at most).
            readonly property bool besideNotices: centreNotices.shown
                && parent.height - anchors.bottomMargin - 4 * 17 < centreNotices.shownRect.y + centreNotices.shownRect.height
            readonly property real fullWidth: Math.min(380, layer.width * (modePanels.minimapShown ? 0.34 : 0.42))
            width: Math.min(fullWidth, besideNotices ? Math.max(160, centreNotices.shownRect.x - 12 - x) : fullWidth)
        }

        KillFeed {
            id: killFeed
            stage: hud.stage
            // The pause menu takes the screen: its panels would show the feed's lines through them.
            visible: !hud.stage.menus.pauseOpen && hud.stage.menus.leaveQuestion.length === 0
            maxRows: hud.touchLayout ? 4 : 6
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            anchors.topMargin: 12 + hud.cornerInset
        }

        // The room's news: top left under the pause button, the ping and the rosters or the gun race's leader, or on a
        // touch screen right under the kill feed, clear of the buttons below. The button is the page's and keeps its
        // size where the HUD is drawn smaller, so the news keeps a little further down than the ping.
        RoomNotices {
            id: roomNotices
            objectName: "roomNotices"
            stage: hud.stage
            visible: !hud.stage.menus.pauseOpen && !hud.stage.hud.killCamera
            touchLayout: hud.touchLayout
            x: hud.touchLayout ? parent.width - width - 12 : 14
            y: Math.max(hud.touchLayout ? killFeed.y + killFeed.height + 6 : Math.max(14 + hud.cornerInset, 70),
                        pingColumn.y + pingColumn.height + (pingColumn.height > 0 ? 6 : 0),
                        hud.bottomOf(pingWarning) > 0 ? hud.bottomOf(pingWarning) + 6 : 0,
                        !hud.touchLayout && modePanels.leftBottom > 0 ? modePanels.leftBottom + 6 : 0)
        }

        // The crosshair and its warning; none in a vehicle's seat but one that he shoots from, nor through a scope, nor
        // through the pause menu or its question to leave, nor without a body (choosing a team, watching), nor under the
        // end's cover, nor over the round's screen, whose count stands where it stood.
        Crosshair {
            id: crosshair
            objectName: "crosshair"
            stage: hud.stage
            visible: hud.stage.liveBody && !hud.finishing && !hud.stage.hud.killCamera && !hud.stage.menus.pauseOpen && hud.stage.menus.leaveQuestion.length === 0 && (!hud.stage.vehicles.state.panel || hud.stage.vehicles.state.shooting === true)
                     && !hud.stage.hud.modes.missileView && !roundFinish.visible
                     && hud.stage.hud.widgets.crosshairShown !== false && (hud.stage.hud.widgets.scope || {}).alpha === undefined
            anchors.centerIn: parent
        }

        StanceIcon {
            id: stanceIcon
            stage: hud.stage
            visible: healthPanel.visible
            anchors.left: healthPanel.right
            anchors.leftMargin: 8
            anchors.bottom: healthPanel.bottom
        }

        // While the team voice's microphone is open: a microphone beside the stance.
        HudPanel {
            objectName: "micOpen"
            visible: hud.stage.hud.widgets.micOpen === true
            anchors.left: stanceIcon.right
            anchors.leftMargin: 8
            anchors.bottom: healthPanel.bottom
            width: 36
            height: 52
            border.color: "#8be08b"
            Rectangle { x: 13; y: 10; width: 10; height: 18; radius: 5; color: "#8be08b" }
            Rectangle { x: 9; y: 22; width: 18; height: 10; radius: 5; color: "transparent"; border.color: "#8be08b"; border.width: 2 }
            Rectangle { x: 17; y: 31; width: 2; height: 8; color: "#8be08b" }
            Rectangle { x: 12; y: 39; width: 12; height: 2; color: "#8be08b" }
        }

        AmmoWarning {
            stage: hud.stage
            visible: crosshair.visible && hud.stage.hud.widgets.warningShown === true
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.verticalCenter
            anchors.topMargin: 46
        }

        DamageArrow {
            stage: hud.stage
            visible: !hud.stage.hud.killCamera && opacity > 0.01
            anchors.centerIn: parent
        }

        HealthPanel {
            id: healthPanel
            objectName: "healthPanel"
            stage: hud.stage
            visible: hud.stage.liveBody && (hud.stage.hud.widgets.bank || {}).player !== false
            x: 14
            y: hud.touchLayout ? 66 + hud.touchInset : parent.height - height - 14
        }

        AmmoPanel {
            id: ammoPanel
            objectName: "ammoPanel"
            visible: (!hud.stage.vehicles.state.panel || hud.stage.vehicles.state.shooting === true) && !hud.stage.hud.killCamera
                     && (hud.stage.hud.widgets.bank || {}).weapon !== false
                     && hud.stage.armed
            stage: hud.stage
            x: hud.touchLayout ? 232 : parent.width - width - 14
            y: parent.height - height - 14
        }

        WeaponSlots {
            id: weaponSlots
            objectName: "weaponSlots"
            stage: hud.stage
            // Above the gun's panel (and the ability slots while they show), or under the scores on a touch screen.
            x: hud.touchLayout ? (parent.width - width) / 2 : parent.width - width - 14
            y: hud.touchLayout ? top.y + top.height + 8
                               : ammoPanel.y - height - (modePanels.slotsShown ? 88 : 42)
        }

        HudPanel {
            visible: hud.stage.hud.prompt.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: hud.touchLayout ? 150 : 84
            width: prompt.implicitWidth + 24
            height: prompt.implicitHeight + 12
            Text {
                id: prompt
                anchors.centerIn: parent
                text: hud.stage.hud.prompt
                textFormat: Text.RichText
                color: "white"
                font.pixelSize: 16
            }
            // Pressed, it does what it tells of, as its key would; while the match holds the pointer a click is the gun's.
            MouseArea {
                anchors.fill: parent
                enabled: !hud.stage.pointerHeld
                onClicked: hud.stage.hud.pressPrompt()
            }
        }

        // Below the ammunition warning and right of the chat's lines; on a touch screen above the gun's panel and its
        // switcher's arrows, clear of the hand's buttons. Where the kill streaks' slots take that place, under the
        // notices in the middle instead.
        PickUpPrompt {
            id: pickUpPrompt
            objectName: "pickUpPrompt"
            stage: hud.stage
            visible: pickUp.text !== undefined && !hud.stage.menus.pauseOpen
            readonly property point home: Qt.point(
                hud.touchLayout ? ammoPanel.x : Math.max((parent.width - width) / 2, chatPanel.x + chatPanel.fullWidth + 12),
                hud.touchLayout ? ammoPanel.y - height - 56 : parent.height / 2 + 84)
            readonly property bool docked: modePanels.slotsShown
                && hud.meets(Qt.rect(home.x, home.y, width, height), modePanels.slotsRect, 8)
            x: docked ? (parent.width - width) / 2 : home.x
            y: docked ? centreNotices.shownRect.y + centreNotices.shownRect.height + (centreNotices.shown ? 6 : 0)
                      : home.y
        }

        VehicleHud {
            id: vehicleHud
            stage: hud.stage
            touchLayout: hud.touchLayout
            anchors.fill: parent
            anchors.topMargin: hud.touchInset
        }

        HudPanel {
            id: protectionPanel
            objectName: "spawnProtection"
            visible: hud.stage.hud.spawnProtection.length > 0 && !hud.stage.hud.killCamera
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: top.bottom
            anchors.topMargin: 10
            width: protection.implicitWidth + 28
            height: protection.implicitHeight + 14
            border.color: "#6aa8ff"
            Text {
                id: protection
                anchors.centerIn: parent
                text: hud.stage.hud.spawnProtection
                textFormat: Text.RichText
                color: "#cfe6ff"
                font.pixelSize: 17
            }
        }

        // The match's map, mode and the player's team, for a few seconds after his first spawn: below the crosshair,
        // clear of the plates and the figures above the horizon.
        MatchBanner {
            id: matchBanner
            objectName: "matchBanner"
            stage: hud.stage
            // The fallen's panel has the bottom of the screen.
            held: hud.stage.hud.killCamera
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            // Lower down where its lines would reach the crosshair.
            anchors.bottomMargin: Math.min(parent.height * 0.22, parent.height / 2 - 34 - height)
            // As wide as the panels below the middle leave it on both sides: the minimap and the health on one, the
            // kill streaks' slots and the gun's on the other.
            room: hud.roomBeside([modePanels.minimapArea, healthPanel, modePanels.streakSlots, weaponSlots, ammoPanel],
                                 parent.height / 2, parent.height)
        }

        // The notices of the moment, one under another in the middle: the count to a round mode's next round, a new
        // level, the kill streaks' banners and the player's own kills nearest the crosshair. They keep below the scores
        // and the panels under them, between the widgets of the two upper corners, and above the crosshair: longer
        // lines wrap, and a column taller than the room there is drawn smaller.
        Column {
            id: centreNotices
            objectName: "centreNotices"
            // Its line: under the scores, the waiting line, the spawn protection and the gun strip of a touch screen.
            readonly property real topLine: Math.max(top.y + top.height,
                                                 hud.bottomOf(waitingPanel), hud.bottomOf(protectionPanel),
                                                 hud.touchLayout ? hud.bottomOf(weaponSlots) : 0) + 8
            // Left of it: the room's news, or on a touch screen the health with the stance; right of it the kill feed
            // and the touch screen's news under it.
            // The ping and its warning too, where they reach down beside it.
            readonly property real leftEdge: Math.max(hud.touchLayout ? 0 : hud.rightOf(roomNotices),
                                                      hud.touchLayout ? hud.rightOf(stanceIcon) : 0,
                                                      hud.touchLayout ? hud.rightOf(healthPanel) : 0,
                                                      !hud.touchLayout && hud.bottomOf(pingColumn) > topLine
                                                          ? hud.rightOf(pingColumn) : 0,
                                                      !hud.touchLayout && hud.bottomOf(pingWarning) > topLine
                                                          ? hud.rightOf(pingWarning) : 0)
            readonly property real rightEdge: Math.min(hud.leftOf(killFeed, parent.width),
                                                       hud.touchLayout ? hud.leftOf(roomNotices, parent.width)
                                                                       : parent.width,
                                                       hud.touchLayout ? hud.leftOf(pingWarning, parent.width)
                                                                       : parent.width,
                                                       hud.touchLayout ? hud.leftOf(pingColumn, parent.width)
                                                                       : parent.width)
            readonly property real maxWidth: Math.max(160, rightEdge - leftEdge - 24)
            // Down to the crosshair's reach, less a prompt that stands under the column.
            readonly property real room: parent.height / 2 - 32 - topLine
                - (pickUpPrompt.docked && pickUpPrompt.visible ? pickUpPrompt.height + 6 : 0)
            readonly property bool shown: height > 0
            // Where it shows, drawn smaller or not.
            readonly property rect shownRect: Qt.rect(x + width * (1 - scale) / 2, y, width * scale, height * scale)
            // In the middle, or as near it as the corners' widgets let it be.
            x: Math.max(leftEdge + 12, Math.min(rightEdge - 12 - width, (parent.width - width) / 2))
            y: topLine
            spacing: 6
            transformOrigin: Item.Top
            scale: height > 0 ? Math.min(1, Math.max(0.5, room / height)) : 1

            // A round mode's word on the round just played, above its count to the next.
            ModePanels.Caption {
                objectName: "roundResult"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                font.pixelSize: 20
                text: modePanels.roundResult
                visible: text.length > 0
            }
            // A round mode's count to the next round.
            ModePanels.Caption {
                objectName: "roundCountdown"
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: 26
                text: modePanels.roundCountdown
                visible: text.length > 0
            }
            // A new level and a streak's banner side by side where the column would be too tall and they fit.
            Grid {
                id: banners
                readonly property bool sideBySide: levelUp.visible && streaks.visible
                    && levelUp.width + streaks.width + columnSpacing <= centreNotices.maxWidth
                    && centreNotices.room < levelUp.height + streaks.height + centreNotices.spacing
                        + localKills.height + centreNotices.spacing
                anchors.horizontalCenter: parent.horizontalCenter
                columns: sideBySide ? 2 : 1
                columnSpacing: 8
                rowSpacing: centreNotices.spacing
                horizontalItemAlignment: Grid.AlignHCenter
                verticalItemAlignment: Grid.AlignVCenter
                LevelUpNotice {
                    id: levelUp
                    objectName: "levelUpNotice"
                    stage: hud.stage
                }
                StreakNotices {
                    id: streaks
                    objectName: "streakNotices"
                    stage: hud.stage
                    maxWidth: centreNotices.maxWidth
                }
            }
            LocalKillNotice {
                id: localKills
                objectName: "localKillNotice"
                stage: hud.stage
                visible: !hud.stage.menus.pauseOpen && !hud.stage.hud.killCamera
                maxWidth: centreNotices.maxWidth
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }

        // After a death: who killed the player, while the kill camera looks at him. The camera holds the body in the
        // middle of the view, so the panel keeps to the bottom edge and, in a short window, to its lower third.
        KillCamPanel {
            id: killCam
            objectName: "killCam"
            stage: hud.stage
            // The round's finish has the screen.
            opacity: hud.match.finishShown === true ? 0 : 1
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            transformOrigin: Item.Bottom
            scale: Math.min(1, parent.height * 0.34 / Math.max(1, height))
        }

        PauseMenu {
            objectName: "pauseMenu"
            stage: hud.stage
            topClear: Math.max(top.visible ? top.y + top.height : 0, hud.cornerInset / hud.unit)
            anchors.fill: parent
        }

        OperatorPicker {
            stage: hud.stage
            anchors.fill: parent
        }

        // The ping, when the player shows it, red at or over the room's limit.
        Column {
            id: pingColumn
            objectName: "ping"
            // Under the pause button, clear of the map and the feed; the scoreboard, which spans the top, hides it. The
            // touch layout's pause button heads a row of the window's buttons under the room's bar, which reaches the
            // clock on a phone: there the ping heads the news under the kill feed.
            visible: !board.visible
            x: hud.touchLayout ? parent.width - width - 12 : 12
            y: hud.touchLayout ? killFeed.y + killFeed.height + 6 : 62
            spacing: 4
            PingPlate {
                ping: hud.stage.hud.ping
            }
        }

        // The warning while a kick for the ping is due, in lines within a quarter of the width under the ping, or on a
        // touch screen, whose ping stands over the middle, within a sixth at the head of the news under the kill feed.
        Text {
            id: pingWarning
            objectName: "pingWarning"
            visible: text !== "" && !board.visible
            width: Math.min(implicitWidth, parent.width / (hud.touchLayout ? 6 : 4))
            x: hud.touchLayout ? parent.width - width - 12 : pingColumn.x
            y: pingColumn.y + pingColumn.height + (pingColumn.height > 0 ? 4 : 0)
            wrapMode: Text.WordWrap
            horizontalAlignment: hud.touchLayout ? Text.AlignRight : Text.AlignLeft
            text: hud.stage.hud.ping.warning || ""
            color: "#ff5a4a"
            font.pixelSize: hud.touchLayout ? 13 : 15
            font.bold: true
            style: Text.Outline
            styleColor: "black"
        }

        // The connection's traffic, under the ping, while the game data shows it; a tap switches its view.
        Loader {
            active: hud.stage.hud.networkStats !== null
            anchors.left: parent.left
            anchors.top: pingColumn.bottom
            anchors.leftMargin: 12
            anchors.topMargin: 8
            sourceComponent: NetworkStatsOverlay { presenter: hud.stage.hud.networkStats }
        }

        // Watching by the free camera: how it flies, and the way back to the teams, on a dark panel so that its small
        // line reads over a bright sky as over the ground.
        Rectangle {
            visible: spectatorBar.visible
            x: spectatorBar.x - 14
            y: spectatorBar.y - 8
            width: spectatorBar.width + 28
            height: spectatorBar.height + 16
            radius: 10
            color: "#b3141a20"
        }
        Column {
            id: spectatorBar
            objectName: "spectatorBar"
            visible: hud.stage.hud.match.spectating === true && !hud.finishing
            anchors.horizontalCenter: parent.horizontalCenter
            y: 70
            spacing: 8
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "SPECTATOR"
                color: "white"
                font.pixelSize: 22
                font.bold: true
                style: Text.Outline
                styleColor: "black"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "W A S D  move    Q / E  up, down    SHIFT  fast    SPACE  pointer    ESC  teams"
                color: "#e6e8ec"
                font.pixelSize: 13
                style: Text.Outline
                styleColor: "black"
            }
            Rectangle {
                objectName: "leaveSpectator"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160
                height: 34
                radius: 6
                color: leaveArea.containsMouse ? "#e6e8ec" : "#cc1c2430"
                border.color: "#c8d0d8"
                Text {
                    anchors.centerIn: parent
                    text: "CHOOSE TEAM"
                    color: leaveArea.containsMouse ? "#141a20" : "#e6e8ec"
                    font.pixelSize: 14
                    font.bold: true
                }
                MouseArea {
                    id: leaveArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: hud.stage.menus.spectate(false)
                }
            }
        }

        TeamButtons {
            stage: hud.stage
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: parent.height * 0.2
        }

        SettingsScreen {
            stage: hud.stage
            anchors.fill: parent
        }
    }

    Item {
        width: layer.width
        height: layer.height
        scale: hud.unit
        transformOrigin: Item.TopLeft
        TouchLayoutEditor {
            stage: hud.stage
            anchors.fill: parent
            anchors.topMargin: hud.touchInset
        }
    }

    // Until the match is ready the arena stays dark.
    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: hud.stage.hud.blackScreen
        visible: opacity > 0
    }

    Item {
        width: layer.width
        height: layer.height
        scale: hud.unit
        transformOrigin: Item.TopLeft

        RoundFinishScreen {
            id: roundFinish
            objectName: "roundFinish"
            stage: hud.stage
            anchors.fill: parent
        }

        // The scoreboard, while its key is held; narrowed to the screen when both tables are wider.
        ScoreboardPanel {
            id: board
            stage: hud.stage
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 16 + top.height + 10
            transformOrigin: Item.Top
            scale: Math.min(1, (parent.width - 16) / width, (parent.height - anchors.topMargin - 8) / height)
        }
    }
}
