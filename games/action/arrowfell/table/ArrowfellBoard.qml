// The Arrowfell table in landscape: the battlefield seen from the side, with its sky, ground and archers, the flying
// arrow and the fallen archer; the turn banner and clock above, walking on the left, the healing shot and the talk
// button on the right; the settings panel before the first turn.
import QtQuick
import QtQuick.Shapes
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Arrowfell

TablePage {
    id: page

    required property ArrowfellTable presenter

    // The camera: about 46 map units across, its centre on the turn holder or on the arrow in flight; the ground runs
    // on beyond the field's ends.
    readonly property real unit: width / Math.min(46, presenter.mapWidth)
    readonly property real baseY: height - 18 - 2 * unit
    readonly property real viewUnits: width / unit
    property real arrowT: 0
    readonly property real arrowX: presenter.flightX + presenter.flightVx * arrowT
    readonly property real arrowY: presenter.flightY + presenter.flightVy * arrowT - 4.9 * arrowT * arrowT
    readonly property real camFocus: presenter.flying ? arrowX : presenter.focusX
    readonly property real camLeft: Math.max(-viewUnits / 2, Math.min(presenter.mapWidth - viewUnits / 2, camFocus - viewUnits / 2))

    function sx(wx) { return wx * unit }
    function sy(wy) { return baseY - wy * unit }

    Rectangle { anchors.fill: parent; color: page.presenter.sky }
    Item {
        id: world
        objectName: "world"
        width: page.presenter.mapWidth * page.unit
        height: page.height
        x: -page.camLeft * page.unit
        Behavior on x { enabled: !page.presenter.flying; NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }

        Shape {
            objectName: "terrain"
            x: 0
            width: world.width
            height: page.height
            transform: [Scale { xScale: page.unit; yScale: -page.unit }, Translate { y: page.baseY }]
            ShapePath {
                fillColor: page.presenter.ground
                strokeColor: Qt.lighter(page.presenter.ground, 1.4)
                strokeWidth: 0.25
                PathSvg { path: page.presenter.terrain }
            }
        }

        // The preview of the aimed flight.
        Repeater {
            model: page.presenter.dots
            Rectangle {
                required property real wx
                required property real wy
                required property real dotScale
                width: 6 * dotScale
                height: width
                radius: width / 2
                x: page.sx(wx) - width / 2
                y: page.sy(wy) - height / 2
                color: "white"
                opacity: 0.85
            }
        }

        Repeater {
            model: page.presenter.archers
            Item {
                id: slot
                required property int index
                required property string name
                required property real wx
                required property real wy
                required property int faceDir
                required property string teamColour
                required property int character
                required property real health
                required property int healthPoints
                required property bool dead
                required property bool turn
                required property bool me
                required property bool walking
                required property bool fallen
                required property bool healing
                required property int bowAngle
                objectName: "archer:" + index
                x: page.sx(wx)
                y: page.sy(wy - 0.4)

                Archer {
                    id: figure
                    visible: !slot.fallen
                    x: -width / 2
                    y: -height
                    unit: page.unit
                    faceDir: slot.faceDir
                    teamColour: slot.teamColour
                    // Nor do the notices hide an archer, who may be drawing his bow.
                    NoticeClear {}
                    character: slot.character
                    dead: slot.dead
                    walking: slot.walking
                    healing: slot.healing
                    bowAngle: slot.bowAngle
                    aiming: page.presenter.aiming && slot.me
                }
                // Where the player's own archer takes the drag that aims.
                MouseArea {
                    objectName: "aim:" + slot.index
                    x: -page.unit * 1.5
                    y: -page.unit * 3
                    width: page.unit * 3
                    height: page.unit * 3.2
                    enabled: slot.me && page.presenter.canAim
                    preventStealing: true
                    // On the screen: the view may still be on its way to the turn holder, carrying the archer.
                    property point start
                    onPressed: mouse => { start = mapToItem(page, mouse.x, mouse.y); page.presenter.StartAim() }
                    onPositionChanged: mouse => {
                        const at = mapToItem(page, mouse.x, mouse.y)
                        page.presenter.Aim(at.x - start.x, at.y - start.y)
                    }
                    onReleased: page.presenter.Release()
                    Rectangle {
                        anchors.fill: parent
                        visible: parent.enabled
                        radius: width / 2
                        color: "transparent"
                        border.color: Theme.gold
                        border.width: 2
                        opacity: 0.6
                    }
                }
                // The health bar with the name over the head, which the app's notices keep clear of.
                Column {
                    objectName: "player:" + slot.index
                    visible: !slot.dead
                    x: -width / 2
                    y: -figure.height - height - 6
                    spacing: 1
                    width: 64
                    NoticeClear {}
                    Label { width: parent.width; text: slot.name; size: Theme.caption; centered: true; elide: Text.ElideRight; color: slot.me ? Theme.gold : Theme.text }
                    Rectangle {
                        width: parent.width
                        height: 7
                        radius: 3
                        color: "#40000000"
                        border.color: slot.teamColour
                        Rectangle {
                            width: parent.width * slot.health
                            height: parent.height
                            radius: 3
                            color: slot.health > 0.5 ? Theme.success : slot.health > 0.25 ? Theme.gold : Theme.danger
                            Behavior on width { NumberAnimation { duration: 600 } }
                        }
                    }
                }
                // Whose turn it is.
                Rectangle {
                    visible: slot.turn && !slot.dead
                    x: -width / 2
                    y: -figure.height - 48
                    width: 10
                    height: 10
                    rotation: 45
                    color: Theme.gold
                }
            }
        }

        // The arrow or the flask in flight; it stays where the server's flight stopped.
        Item {
            objectName: "arrow"
            visible: page.presenter.flight > 0
            x: page.sx(page.arrowX)
            y: page.sy(page.arrowY)
            rotation: -Math.atan2(page.presenter.flightVy - 9.8 * page.arrowT, page.presenter.flightVx) * 180 / Math.PI
            Rectangle { visible: !page.presenter.flightHealing; x: -width; y: -1; width: 1.1 * page.unit; height: 2; color: "#e8dcc0" }
            Rectangle { visible: !page.presenter.flightHealing; x: -4; y: -3; width: 6; height: 6; rotation: 45; color: "#c8ccd4" }
            Rectangle { visible: page.presenter.flightHealing; x: -6; y: -8; width: 12; height: 16; radius: 6; color: "#37d67a" }
        }

        // A hit archer's fall.
        Repeater {
            model: page.presenter.fallen
            Rectangle {
                required property int kind
                required property real wx
                required property real wy
                required property real turned
                required property real partWidth
                required property real partHeight
                required property string teamColour
                width: partWidth * page.unit
                height: partHeight * page.unit
                x: page.sx(wx) - width / 2
                y: page.sy(wy) - height / 2
                rotation: turned
                radius: kind === 0 ? width / 2 : width / 3
                color: kind === 0 ? "#e9b98f" : kind === 1 ? teamColour : "#3b3f4a"
            }
        }
    }

    NumberAnimation {
        id: flightClock
        target: page
        property: "arrowT"
        from: 0
        to: page.presenter.flightTime
        duration: page.presenter.flightTime * 1000
    }
    Connections {
        target: page.presenter
        function onFlightChanged() { flightClock.stop(); page.arrowT = 0; flightClock.start() }
    }

    // The app's timed notices (a lapse, a removal for lapses) stand under the in-game bar, clear of the banner, its
    // clock and the end's line there.
    NoticeSpot { width: page.width; y: page.barHeight; height: 60 }
    // The banner and the turn clock under the in-game bar.
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 2
        spacing: 4
        visible: !page.presenter.setup
        Label {
            objectName: "banner"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.presenter.banner
            NoticeClear { visible: page.presenter.banner !== "" }
            bold: true
            size: Theme.title
            color: Theme.gold
        }
        TurnBar {
            id: turnBar
            objectName: "turnBar"
            width: 220
            // The last 30 % of a turn beats.
            SequentialAnimation on scale {
                running: turnBar.visible && turnBar.value > 0 && turnBar.value < 0.3
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 1.12; duration: 250 }
                NumberAnimation { from: 1.12; to: 1; duration: 250 }
                onRunningChanged: if (!running) turnBar.scale = 1
            }
            visible: page.presenter.banner !== ""
            turn: page.presenter.turn
            seconds: page.presenter.turnSeconds
            pulsing: page.presenter.turnEnding
            secondsLeft: page.presenter.turnSecondsLeft
        }
        Tag { objectName: "watching"; anchors.horizontalCenter: parent.horizontalCenter; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
    }

    // Where everybody stands on the whole field; a tap looks there.
    Item {
        id: overview
        objectName: "overview"
        visible: !page.presenter.setup && !page.presenter.flying
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 40 }
        width: 260
        height: 20
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 3; radius: 1.5; color: Theme.alpha(Theme.text, 0.35) }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: overview.width * page.camLeft / page.presenter.mapWidth
            width: overview.width * Math.min(1, page.viewUnits / page.presenter.mapWidth)
            height: 14
            radius: 4
            color: "transparent"
            border.color: Theme.alpha(Theme.text, 0.5)
        }
        Repeater {
            model: page.presenter.archers
            Rectangle {
                required property int index
                required property real wx
                required property string teamColour
                required property bool dead
                required property bool turn
                required property bool me
                objectName: "marker:" + index
                visible: !dead
                x: overview.width * wx / page.presenter.mapWidth - width / 2
                anchors.verticalCenter: parent.verticalCenter
                width: turn ? 12 : 9
                height: width
                radius: width / 2
                color: teamColour
                border.color: me ? Theme.gold : "white"
                border.width: me ? 2 : 1
            }
        }
    }

    // The aim as numbers while the bow is drawn.
    Plate {
        visible: page.presenter.aiming
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: page.barHeight + 56 }
        width: 170
        height: 34
        colors: [Theme.alpha(Theme.ground, 0.8), Theme.alpha(Theme.ground, 0.8)]
        Label { objectName: "aimText"; anchors.centerIn: parent; text: "زاویه " + page.presenter.angle + "°   قدرت " + page.presenter.power + "٪"; digits: true }
    }

    // Walking, on the left.
    Row {
        anchors { left: parent.left; bottom: parent.bottom; margins: 12 }
        spacing: 10
        visible: page.presenter.canWalk
        HoldButton { objectName: "walkLeft"; icon: "chevron-left"; onDown: page.presenter.Walk(-1, true); onUp: page.presenter.Walk(-1, false) }
        HoldButton { objectName: "walkRight"; icon: "chevron-right"; onDown: page.presenter.Walk(1, true); onUp: page.presenter.Walk(1, false) }
    }

    // The healing shot and the talk button, on the right.
    Row {
        anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
        spacing: 10
        layoutDirection: Qt.RightToLeft
        HoldButton {
            objectName: "talk"
            icon: "microphone"
            visible: !page.presenter.isSpectator
            lit: page.presenter.talking
            scale: page.presenter.talking ? 1.1 : 1
            Behavior on scale { NumberAnimation { duration: 200 } }
            onDown: page.presenter.Talk(true)
            onUp: page.presenter.Talk(false)
        }
        TapArea {
            objectName: "ampol"
            visible: page.presenter.showAmpol
            enabled: page.presenter.ampolEnabled
            width: 96
            height: 56
            opacity: enabled ? 1 : 0.45
            onClicked: page.presenter.SetAmpol()
            Plate { anchors.fill: parent; colors: ["#1f8f55", "#1f8f55"] }
            Label { anchors.centerIn: parent; text: "شفا ×" + page.presenter.ampolCount; digits: true; bold: true }
        }
    }

    Label {
        visible: page.presenter.canAim && !page.presenter.aiming
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
        text: "کماندارتان را بگیرید و به عقب بکشید"
        size: Theme.small
        color: Theme.muted
    }

    Label {
        objectName: "fallenOut"
        visible: page.presenter.fallenOut && page.presenter.endText === ""
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: page.barHeight + 60 }
        width: Math.min(implicitWidth, parent.width - 32)
        wrap: true
        centered: true
        text: page.presenter.outBecause !== "" ? page.presenter.outBecause + "؛ بقیهٔ بازی را تماشا کنید" : "کماندار شما از پا درآمد؛ بقیهٔ بازی را تماشا کنید"
        color: Theme.danger
        bold: true
    }

    SetupPanel {
        objectName: "setupPanel"
        visible: page.presenter.setup
        presenter: page.presenter
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: page.barHeight + 4; bottom: parent.bottom; bottomMargin: 8 }
        width: Math.min(parent.width - 24, 760)
    }

    // High in the sky, over no archer; a notice shown with it stands clear of it.
    Plate {
        visible: page.presenter.endText !== ""
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: page.barHeight + 8 }
        width: Math.min(parent.width - 24, Math.max(300, endText.implicitWidth + 32))
        height: Math.max(70, endText.height + 28)
        colors: [Theme.alpha(Theme.ground, 0.88), Theme.alpha(Theme.ground, 0.88)]
        NoticeClear {}
        Label { id: endText; objectName: "endText"; anchors.centerIn: parent; width: Math.min(implicitWidth, parent.width - 32); text: page.presenter.endText; size: Theme.title; bold: true; centered: true; wrap: true; color: Theme.gold }
    }

    TableBack { table: page.presenter }
}
