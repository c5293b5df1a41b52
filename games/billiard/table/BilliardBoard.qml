// The billiard table, upright: the two players above it, the table with its rails, pockets, balls, cue and aim in the
// middle, the power bar beside it, and the fine-turn buttons, the hit point and the pocketed balls below it. On a page
// wider than tall the table lies across it, turned a quarter, and is drawn larger. The presenter works in scene units,
// y up; `unit` pixels make one.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Billiard

TablePage {
    id: page

    required property BilliardTable presenter
    readonly property real playersHeight: 74
    readonly property real controlsHeight: 62
    readonly property real frameHalfWidth: 4.55
    readonly property real frameHalfLength: 8.42
    readonly property bool lying: width > height
    readonly property real across: lying ? 2 * frameHalfLength : 2 * frameHalfWidth
    readonly property real along: lying ? 2 * frameHalfWidth : 2 * frameHalfLength
    readonly property real unit: Math.max(8, Math.min((height - barHeight - playersHeight - controlsHeight - 16) / along,
                                                       (width - 84) / across))
    readonly property real ballSize: 2 * 0.226 * unit
    readonly property color feltColour: "#137a4c"

    function px(x) { return felt.width / 2 + x * unit }
    function py(y) { return felt.height / 2 - y * unit }
    function sceneX(mx) { return (mx - felt.width / 2) / unit }
    function sceneY(my) { return (felt.height / 2 - my) / unit }

    TableBack { table: page.presenter; z: 5 }

    // ---- The players
    Row {
        id: players
        objectName: "players"
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 4
        spacing: 8
        Repeater {
            model: page.presenter.players
            Plate {
                id: panel
                required property int index
                required property string userId
                required property string name
                required property int group
                required property bool onTurn
                required property bool me
                required property int score
                required property var remaining
                objectName: "player:" + index
                NoticeClear {}
                width: (page.width - 24) / 2
                height: page.playersHeight - 8
                colors: [panel.onTurn ? Theme.alpha(Theme.gold, 0.28) : Theme.alpha(Theme.raised, 0.92)]
                SeatAvatar {
                    id: avatar
                    anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    size: 44
                    userId: panel.userId
                    name: panel.name
                    ring: panel.onTurn ? Theme.gold : "transparent"
                }
                Column {
                    anchors { right: avatar.left; rightMargin: 6; left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
                    spacing: 3
                    Label {
                        objectName: "name"
                        width: parent.width
                        text: panel.name + (panel.me ? " (شما)" : "")
                        size: Theme.small
                        bold: true
                    }
                    Label {
                        objectName: "group"
                        width: parent.width
                        visible: !page.presenter.poolPoints
                        text: panel.group === 0 ? "تک‌رنگ" : panel.group === 1 ? "راه‌راه" : "گروه: هنوز نه"
                        size: Theme.caption
                        color: Theme.muted
                    }
                    Label {
                        objectName: "score"
                        visible: page.presenter.poolPoints
                        text: "امتیاز: " + panel.score
                        digits: true
                        size: Theme.small
                        color: Theme.goldLight
                    }
                    Row {
                        layoutDirection: Qt.RightToLeft
                        width: parent.width
                        spacing: 1
                        visible: !page.presenter.poolPoints
                        Repeater {
                            model: panel.remaining
                            BallFace {
                                required property var modelData
                                width: 12; height: 12
                                pixelScale: Stage.pixelScale
                                colour: ["#FFD900", "#0087FF", "#FF3029", "#701AFF", "#FF8C00", "#3DD929", "#732E1C", "#161616"][modelData % 8]
                                stripe: modelData > 7
                                number: modelData + 1
                            }
                        }
                    }
                }
                TurnBar {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
                    visible: panel.onTurn && page.presenter.turnSeconds > 0
                    turn: page.presenter.turn
                    seconds: page.presenter.turnSeconds
                    pulsing: page.presenter.turnEnding
                    secondsLeft: page.presenter.turnSecondsLeft
                }
            }
        }
    }

    // ---- The table
    Item {
        id: table
        objectName: "table"
        // Where it shows, turned or not; the power bar and the controls stand by that.
        readonly property real shownLeft: Math.max(4, (page.width - shownWidth - 60) / 2)
        readonly property real shownTop: players.y + page.playersHeight
        readonly property real shownWidth: page.across * page.unit
        readonly property real shownHeight: page.along * page.unit
        x: shownLeft - (width - shownWidth) / 2
        y: shownTop - (height - shownHeight) / 2
        width: 2 * page.frameHalfWidth * page.unit
        height: 2 * page.frameHalfLength * page.unit
        rotation: page.lying ? -90 : 0

        // The rails: wood round the cloth, with diamonds.
        Rectangle { anchors.fill: parent; radius: page.unit * 0.5; color: "#5b3416"; border { width: 2; color: "#3a1f0b" } }
        Rectangle {
            anchors.fill: parent
            anchors.margins: page.unit * 0.12
            radius: page.unit * 0.42
            color: "transparent"
            border { width: Math.max(1, page.unit * 0.05); color: "#7a4a22" }
        }
        Repeater {
            model: [-2, -1, 1, 2, -3, 3]
            Item {
                required property var modelData
                Repeater {
                    model: [-1, 1]
                    Rectangle {
                        required property var modelData
                        width: 5; height: 5; radius: 2.5; color: "#e8d9b0"
                        x: page.px(modelData * (page.frameHalfWidth - 0.2)) - 2.5
                        y: page.py(parent.modelData * 7.69 / 4) - 2.5
                    }
                }
            }
        }
        Item {
            id: felt
            anchors.fill: parent
            // The cue stops at the rails.
            clip: true
            Rectangle {
                x: page.px(-3.95); y: page.py(7.81)
                width: 7.9 * page.unit; height: 15.62 * page.unit
                color: page.feltColour
                radius: page.unit * 0.12
                border { width: Math.max(1, page.unit * 0.09); color: "#0c5a37" }
            }
            // The kitchen's line, and the kitchen while the cue ball must stay in it.
            Rectangle {
                x: page.px(-3.83); y: page.py(-3.845); width: 7.66 * page.unit; height: 1
                color: Theme.alpha("white", 0.35)
            }
            Rectangle {
                objectName: "kitchen"
                visible: page.presenter.kitchenShown
                x: page.px(-3.83); y: page.py(-3.845)
                width: 7.66 * page.unit; height: (7.69 - 3.845) * page.unit
                color: Theme.alpha("white", 0.12)
            }
            Rectangle {
                x: page.px(0) - 3; y: page.py(3.86) - 3; width: 6; height: 6; radius: 3
                color: Theme.alpha("white", 0.35)
            }

            // Every touch of the table: turning the cue, placing the cue ball, choosing a ball.
            MouseArea {
                id: touch
                objectName: "felt"
                anchors.fill: parent
                onPressed: mouse => page.presenter.PressTable(page.sceneX(mouse.x), page.sceneY(mouse.y))
                onPositionChanged: mouse => page.presenter.MoveTable(page.sceneX(mouse.x), page.sceneY(mouse.y))
                onReleased: page.presenter.ReleaseTable()
                onCanceled: page.presenter.ReleaseTable()
                onClicked: mouse => page.presenter.TapTable(page.sceneX(mouse.x), page.sceneY(mouse.y))
            }

            Repeater {
                model: page.presenter.pockets
                Item {
                    id: pocket
                    required property string pocketId
                    required property int index
                    required property real atX
                    required property real atY
                    required property bool lit
                    required property string ring
                    readonly property bool choosable: page.presenter.pocketCall || ring !== ""
                    objectName: pocketId
                    x: page.px(atX) - width / 2
                    y: page.py(atY) - height / 2
                    width: page.unit * 0.82
                    height: width
                    Rectangle { anchors.fill: parent; radius: width / 2; color: "#0b0b0b"; border { width: 2; color: "#2a2a2a" } }
                    Rectangle {
                        objectName: "highlight"
                        anchors.fill: parent
                        anchors.margins: -4
                        radius: width / 2
                        visible: pocket.lit || pocket.ring !== ""
                        color: "transparent"
                        border { width: 3; color: pocket.lit ? Theme.gold : pocket.ring }
                    }
                    MouseArea {
                        objectName: "choose"
                        anchors.fill: parent
                        anchors.margins: -8
                        enabled: pocket.choosable
                        visible: enabled
                        onClicked: mouse => {
                            const at = mapToItem(touch, mouse.x, mouse.y)
                            page.presenter.TapPocket(pocket.index, page.sceneX(at.x), page.sceneY(at.y))
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: Theme.alpha(Theme.gold, 0.25)
                            visible: page.presenter.pocketCall
                        }
                    }
                }
            }

            // The aim: the cue ball's way, where it meets, and where the ball it meets goes.
            Repeater {
                model: page.presenter.aimLine
                Rectangle {
                    required property string segmentId
                    required property real x1
                    required property real y1
                    required property real x2
                    required property real y2
                    readonly property real dx: (x2 - x1) * page.unit
                    readonly property real dy: -(y2 - y1) * page.unit
                    objectName: segmentId
                    x: page.px(x1)
                    y: page.py(y1) - height / 2
                    width: Math.sqrt(dx * dx + dy * dy)
                    height: 2
                    color: Theme.alpha("white", 0.8)
                    transformOrigin: Item.Left
                    rotation: Math.atan2(dy, dx) * 180 / Math.PI
                }
            }
            Rectangle {
                objectName: "ghost"
                visible: page.presenter.ghostShown
                x: page.px(page.presenter.ghostX) - width / 2
                y: page.py(page.presenter.ghostY) - height / 2
                width: page.ballSize; height: width; radius: width / 2
                color: "transparent"
                border { width: 1.5; color: Theme.alpha("white", 0.85) }
            }

            Repeater {
                model: page.presenter.balls
                Item {
                    id: ball
                    required property string ballId
                    required property int index
                    required property real atX
                    required property real atY
                    required property bool shown
                    required property string colour
                    required property bool stripe
                    required property int number
                    required property var orientation
                    required property string highlight
                    required property int flash
                    required property string overlay
                    required property bool movable
                    objectName: ballId
                    visible: shown
                    x: page.px(atX) - width / 2
                    y: page.py(atY) - height / 2
                    width: page.ballSize
                    height: width
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width * 1.1; height: width; radius: width / 2
                        x: 1; color: Theme.alpha("black", 0.3)
                    }
                    BallFace {
                        anchors.fill: parent
                        pixelScale: Stage.pixelScale
                        colour: ball.colour
                        stripe: ball.stripe
                        number: ball.number
                        orientation: ball.orientation
                    }
                    Rectangle {
                        objectName: "overlay"
                        anchors.fill: parent
                        radius: width / 2
                        visible: ball.overlay !== ""
                        color: ball.overlay !== "" ? ball.overlay : "transparent"
                        opacity: 0.8
                    }
                    Rectangle {
                        id: ring
                        objectName: "ring"
                        anchors.fill: parent
                        anchors.margins: -3
                        radius: width / 2
                        color: "transparent"
                        border { width: 2.5; color: ball.highlight !== "" ? ball.highlight : Theme.goldLight }
                        opacity: ball.highlight !== "" ? 1 : 0
                        SequentialAnimation on opacity {
                            id: flashing
                            running: false
                            loops: 6
                            NumberAnimation { from: 0; to: 1; duration: 250 }
                            NumberAnimation { from: 1; to: 0; duration: 250 }
                        }
                    }
                    onFlashChanged: if (flash > 0 && highlight === "") flashing.restart()
                    onHighlightChanged: if (highlight !== "") { flashing.stop(); ring.opacity = 1 } else if (!flashing.running) ring.opacity = 0
                    Rectangle {
                        objectName: "movable"
                        anchors.fill: parent
                        anchors.margins: -5
                        radius: width / 2
                        visible: ball.movable
                        color: "transparent"
                        border { width: 1.5; color: Theme.turquoise }
                    }
                }
            }

            // The cue, behind the cue ball and pointing along the aim.
            Item {
                objectName: "cue"
                visible: page.presenter.cueShown
                x: page.px(page.presenter.cueX)
                y: page.py(page.presenter.cueY)
                rotation: -page.presenter.cueAngle
                property real back: page.presenter.cueBack
                Behavior on back { NumberAnimation { duration: 90 } }
                Rectangle {
                    x: -(0.34 + parent.back * 0.6) * page.unit - width
                    y: -height / 2
                    width: 6.2 * page.unit
                    height: Math.max(4, page.unit * 0.16)
                    radius: height / 2
                    color: "#c99a5b"
                    Rectangle { anchors.right: parent.right; width: page.unit * 0.12; height: parent.height; radius: 2; color: "#3d6fb5" }
                    Rectangle { anchors.right: parent.right; anchors.rightMargin: page.unit * 0.12; width: page.unit * 0.18; height: parent.height; color: "#f4efe4" }
                    Rectangle { anchors.left: parent.left; width: parent.width * 0.32; height: parent.height; radius: height / 2; color: "#2b1a0e" }
                }
            }
        }

        // The banners over the table, one after another.
        Plate {
            id: banner
            objectName: "banner"
            visible: page.presenter.banner !== ""
            anchors.centerIn: parent
            z: 3
            rotation: -table.rotation  // read upright on a lying table
            width: Math.min(parent.width - 20, bannerText.implicitWidth + 36)
            height: bannerText.implicitHeight + 22
            colors: [page.presenter.bannerWarns ? Theme.alpha(Theme.danger, 0.92) : Theme.alpha(Theme.ground, 0.9)]
            Label {
                id: bannerText
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.parent.width - 44)
                text: page.presenter.banner
                bold: true
                wrap: true
                centered: true
                digits: true
            }
        }

        PopIn { target: banner }

        // A change of score, fading.
        Label {
            id: delta
            objectName: "delta"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.verticalCenter; bottomMargin: page.unit * 2 }
            z: 3
            rotation: -table.rotation
            visible: opacity > 0
            opacity: 0
            text: page.presenter.delta
            size: Theme.title
            bold: true
            digits: true
            color: page.presenter.deltaGain ? "#3dd929" : "#ff3029"
            NumberAnimation on opacity { id: fade; running: false; from: 1; to: 0; duration: 1200 }
            Connections { target: page.presenter; function onDeltaSerialChanged() { fade.restart() } }
        }
    }

    // ---- The power bar: pull it down and let go.
    Plate {
        id: bar
        x: table.shownLeft + table.shownWidth + 10
        y: table.shownTop + table.shownHeight * (page.lying ? 0.1 : 0.25)
        width: 44
        height: 5.3 * page.unit + 20
        colors: [Theme.alpha(Theme.raised, 0.9)]
        visible: !page.presenter.watching
        opacity: page.presenter.myTurn ? 1 : 0.45
        Rectangle {
            x: (parent.width - width) / 2
            y: 10
            width: 10
            height: parent.height - 20
            radius: 5
            color: Theme.alpha(Theme.ground, 0.8)
            Rectangle {
                width: parent.width
                height: parent.height * page.presenter.power
                radius: 5
                color: page.presenter.power > 0.75 ? Theme.danger : Theme.gold
            }
        }
        Rectangle {
            objectName: "handle"
            x: 4
            y: 6 + Math.min(bar.height - 20, page.presenter.power * 5 * page.unit)
            width: parent.width - 8
            height: 12
            radius: 6
            color: Theme.goldLight
        }
        MouseArea {
            property real startY: 0
            objectName: "powerBar"
            anchors.fill: parent
            enabled: page.presenter.myTurn
            onPressed: mouse => { startY = mouse.y; page.presenter.PressBar() }
            onPositionChanged: mouse => page.presenter.PullBar((mouse.y - startY) / page.unit)
            onReleased: page.presenter.ReleaseBar()
            onCanceled: page.presenter.ReleaseBar()
        }
        Label {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.bottom; topMargin: 4 }
            text: "قدرت"
            size: Theme.caption
            color: Theme.muted
        }
    }

    // The app's timed notices (a shot or a call that ran out) stand over the cue's controls below the table, which
    // serve only the turn that has just passed, and never over the table.
    NoticeSpot { x: 4; y: table.shownTop + table.shownHeight + 2; width: page.width - 8; height: page.controlsHeight }

    // ---- Below the table: fine turns, the hit point, the pocketed balls.
    Item {
        id: controls
        // The calls take their place meanwhile.
        visible: !page.presenter.proPanel && !page.presenter.pocketCall
        x: 8
        y: table.shownTop + table.shownHeight + 6
        width: page.width - 16
        height: page.controlsHeight - 8
        // A spectator's note, where a player's cue controls would be: the table stays clear.
        Tag {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            objectName: "watching"
            visible: page.presenter.watching
            icon: "eye"
            text: "در حال تماشای بازی"
        }
        Row {
            id: turns
            visible: !page.presenter.watching
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Repeater {
                model: [-1, 1]
                IconButton {
                    required property var modelData
                    objectName: modelData < 0 ? "turnRight" : "turnLeft"
                    icon: modelData < 0 ? "rotate-right" : "rotate-left"
                    fill: Theme.alpha(Theme.raised, 0.9)
                    enabled: page.presenter.myTurn
                    opacity: enabled ? 1 : 0.45
                    size: 44
                    onPressedChanged: page.presenter.HoldRotate(pressed ? modelData : 0)
                }
            }
        }
        MouseArea {
            id: hitButton
            objectName: "hitPoint"
            anchors { left: turns.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
            width: 44; height: 44
            visible: !page.presenter.watching
            enabled: page.presenter.myTurn
            opacity: enabled ? 1 : 0.45
            onClicked: page.presenter.OpenHitPointPanel()
            BallFace { anchors.fill: parent; pixelScale: Stage.pixelScale; number: -1; colour: "#FAF8F0" }
            Rectangle {
                width: 8; height: 8; radius: 4; color: Theme.danger
                x: parent.width / 2 - 4 - page.presenter.hitX * parent.width * 0.41
                y: parent.height / 2 - 4 + page.presenter.hitY * parent.height * 0.41
            }
        }
        // The pocketed balls, each rolling in at the rail's end.
        ListView {
            objectName: "rail"
            anchors { left: hitButton.right; leftMargin: 10; right: tester.visible ? tester.left : parent.right; verticalCenter: parent.verticalCenter }
            height: 26
            orientation: ListView.Horizontal
            layoutDirection: Qt.RightToLeft
            interactive: false
            spacing: 2
            clip: true
            model: page.presenter.rail
            delegate: BallFace {
                required property string railId
                required property int index
                objectName: railId
                width: 24; height: 24
                pixelScale: Stage.pixelScale
                colour: ["#FFD900", "#0087FF", "#FF3029", "#701AFF", "#FF8C00", "#3DD929", "#732E1C", "#161616"][index % 8]
                stripe: index > 7
                number: index + 1
            }
            add: Transition { NumberAnimation { property: "x"; from: -30; duration: 1000 } }
            Rectangle {
                anchors.fill: parent
                z: -1
                radius: 13
                color: Theme.alpha(Theme.ground, 0.55)
            }
        }
        IconButton {
            id: tester
            objectName: "pocketTester"
            visible: page.presenter.developer
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            icon: "wrench"
            fill: page.presenter.tester ? Theme.alpha(Theme.gold, 0.5) : Theme.alpha(Theme.raised, 0.9)
            onClicked: page.presenter.SetTester(!page.presenter.tester)
        }
    }

    // ---- The calls, below the table in place of the controls, which wait meanwhile: every ball and pocket stays
    // in sight and within reach.
    Plate {
        objectName: "pocketCall"
        visible: page.presenter.pocketCall
        z: 4
        x: controls.x; y: controls.y; width: controls.width; height: controls.height
        colors: [Theme.raised]
        Label { anchors.centerIn: parent; text: "جیب توپ ۸ را انتخاب کنید"; bold: true }
    }
    Plate {
        objectName: "proPanel"
        visible: page.presenter.proPanel
        z: 4
        x: controls.x; y: controls.y; width: controls.width; height: controls.height
        colors: [Theme.raised]
        Button {
            id: submitCall
            objectName: "submitCall"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            visible: !page.presenter.poolPoints
            compact: true
            text: "تایید"
            enabled: page.presenter.proCanSubmit
            onClicked: page.presenter.SubmitProModeSelection()
        }
        Label {
            objectName: "instruction"
            anchors { left: submitCall.visible ? submitCall.right : parent.left; right: parent.right; margins: 10; verticalCenter: parent.verticalCenter }
            text: page.presenter.proInstruction
            bold: true
            centered: true
            wrap: true
        }
    }

    // ---- The hit point: where the cue meets the cue ball.
    Rectangle {
        objectName: "hitPanel"
        anchors.fill: parent
        visible: page.presenter.hitPanelOpen
        z: 6
        color: Theme.alpha("black", 0.55)
        MouseArea { anchors.fill: parent; onClicked: page.presenter.CloseHitPointPanel() }
        Plate {
            anchors.centerIn: parent
            width: 260; height: 320
            colors: [Theme.raised]
            Label { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 14 } text: "نقطهٔ ضربه روی توپ سفید"; bold: true }
            Item {
                id: bigBall
                anchors.centerIn: parent
                width: 180; height: 180
                BallFace { anchors.fill: parent; pixelScale: Stage.pixelScale; number: -1; colour: "#FAF8F0" }
                Rectangle { anchors.centerIn: parent; width: parent.width * 0.9; height: 1; color: Theme.alpha("black", 0.18) }
                Rectangle { anchors.centerIn: parent; width: 1; height: parent.height * 0.9; color: Theme.alpha("black", 0.18) }
                Rectangle {
                    objectName: "hitMarker"
                    width: 18; height: 18; radius: 9
                    color: "transparent"
                    border { width: 3; color: Theme.danger }
                    x: bigBall.width / 2 - 9 - page.presenter.hitX * bigBall.width / 2 * 0.82
                    y: bigBall.height / 2 - 9 + page.presenter.hitY * bigBall.height / 2 * 0.82
                }
                MouseArea {
                    objectName: "bigBall"
                    anchors.fill: parent
                    function choose(mouse) { page.presenter.TouchHitPoint((mouse.x - width / 2) / (width / 2), -(mouse.y - height / 2) / (height / 2)) }
                    onPressed: mouse => choose(mouse)
                    onPositionChanged: mouse => choose(mouse)
                }
            }
            Button {
                objectName: "hitDone"
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
                compact: true
                text: "تایید"
                onClicked: page.presenter.CloseHitPointPanel()
            }
        }
    }

    // ---- The end
    Rectangle {
        objectName: "endPanel"
        anchors.fill: parent
        visible: page.presenter.endShown || page.presenter.result !== ""
        z: 7
        color: Theme.alpha("black", 0.5)
        MouseArea { anchors.fill: parent }
        Plate {
            anchors.centerIn: parent
            width: 280; height: endColumn.implicitHeight + 36
            colors: [Theme.raised]
            Column {
                id: endColumn
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 10
                Label { width: parent.width; text: "پایان بازی"; size: Theme.title; bold: true; centered: true }
                UserAvatar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: page.presenter.winnerId !== ""
                    width: 72; height: 72
                    userId: page.presenter.winnerId
                    name: page.presenter.winnerName
                    ring: Theme.gold
                }
                Label {
                    objectName: "winner"
                    width: parent.width
                    visible: page.presenter.winnerName !== ""
                    text: "برنده: " + page.presenter.winnerName
                    centered: true
                    bold: true
                    color: Theme.goldLight
                }
                Label { objectName: "result"; width: parent.width; visible: text !== ""; text: page.presenter.result; centered: true; digits: true }
                Button {
                    objectName: "closeEnd"
                    anchors.horizontalCenter: parent.horizontalCenter
                    compact: true
                    kind: Button.Secondary
                    text: "بستن"
                    onClicked: page.presenter.CloseEndPanel()
                }
            }
        }
    }
}
