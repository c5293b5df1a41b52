// The DivOruzi table in landscape: the slanted board of three lanes with both castles, the units, workers and pieces
// on it; the castles' health under the in-game bar; the hand of cards with the gold bar below; the workers' panel and
// the orders to one's units. Before the battle the card selection covers it.
import QtQuick
import QtQuick.Shapes
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.DivOruzi

TablePage {
    id: page

    required property DivOruziTable presenter
    readonly property real handHeight: 104
    readonly property color ownColour: presenter.red ? "#e0483c" : "#3f86e8"
    readonly property color enemyColour: presenter.red ? "#3f86e8" : "#e0483c"

    // ---- The field, seen through the team's camera.
    Item {
        id: field
        objectName: "field"
        x: 0
        y: page.barHeight + 26
        width: page.width
        height: page.height - y - page.handHeight
        clip: true

        readonly property real fit: Math.min(width / 800, height / 260)
        readonly property real zoomed: fit * page.presenter.zoom

        Item {
            id: board
            objectName: "board"
            width: 800
            height: 260
            transformOrigin: Item.TopLeft
            scale: field.zoomed
            x: 800 * scale > field.width ? (field.width - 800 * scale) * page.presenter.pan : (field.width - 800 * scale) / 2
            y: (field.height - 260 * scale) / 2
            Behavior on scale { NumberAnimation { duration: 250 } }
            Behavior on x { NumberAnimation { duration: 250 } }

            // The ground and the three lanes.
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: "#2c4220"
                    strokeWidth: 2
                    fillColor: "#3e5a2c"
                    PathPolyline { path: page.presenter.ground }
                }
            }
            Repeater {
                model: page.presenter.lanes
                Item {
                    id: lane
                    required property int band
                    required property var edge
                    required property var glow
                    anchors.fill: parent
                    Shape {
                        anchors.fill: parent
                        ShapePath {
                            strokeColor: "#6b5638"
                            strokeWidth: 1.5
                            fillColor: "#a08660"
                            PathPolyline { path: lane.edge }
                        }
                    }
                    Shape {
                        objectName: "glow:" + lane.band
                        anchors.fill: parent
                        visible: lane.glow.length > 0
                        ShapePath {
                            strokeColor: Theme.goldLight
                            strokeWidth: 2
                            fillColor: Theme.alpha(Theme.gold, 0.35)
                            PathPolyline { path: lane.glow }
                        }
                    }
                }
            }

            Castle {
                objectName: "ownCastle"
                x: page.presenter.ownCastleAt.x
                y: page.presenter.ownCastleAt.y
                z: y
                team: page.presenter.red ? 1 : 0
                fallen: page.presenter.fallen === "own"
            }
            Castle {
                objectName: "enemyCastle"
                x: page.presenter.enemyCastleAt.x
                y: page.presenter.enemyCastleAt.y
                z: y
                scale: 0.7
                team: page.presenter.red ? 0 : 1
                fallen: page.presenter.fallen === "enemy"
            }

            Repeater {
                model: page.presenter.pieces
                Item {
                    id: pieceItem
                    required property string key
                    required property string kind
                    required property real px
                    required property real py
                    required property real size
                    required property bool leaving
                    required property bool mine
                    objectName: "piece:" + key
                    x: px; y: py; z: py - 1
                    Piece {
                        scale: pieceItem.size
                        kind: pieceItem.kind
                        leaving: pieceItem.leaving
                        mine: pieceItem.mine
                    }
                }
            }
            Repeater {
                model: page.presenter.workers
                Item {
                    id: workerItem
                    required property string key
                    required property int team
                    required property real px
                    required property real py
                    required property real size
                    required property bool working
                    required property bool dead
                    required property real health
                    required property int facing
                    objectName: "worker:" + key
                    x: px; y: py; z: py
                    WorkerFigure {
                        scale: workerItem.size
                        team: workerItem.team
                        working: workerItem.working
                        dead: workerItem.dead
                        health: workerItem.health
                        facing: workerItem.facing
                    }
                }
            }
            Repeater {
                model: page.presenter.units
                Item {
                    id: unitItem
                    required property string key
                    required property int kind
                    required property int team
                    required property real px
                    required property real py
                    required property real size
                    required property int facing
                    required property string mode
                    required property int strikes
                    required property real health
                    required property real shade
                    required property string tint
                    required property bool picked
                    required property bool shoots
                    required property real shotX
                    required property real shotY
                    objectName: "unit:" + key
                    x: px; y: py; z: py
                    UnitFigure {
                        scale: unitItem.size
                        opacity: unitItem.shade
                        kind: unitItem.kind
                        team: unitItem.team
                        facing: unitItem.facing
                        mode: unitItem.mode
                        strikes: unitItem.strikes
                        health: unitItem.health
                        tint: unitItem.tint
                        picked: unitItem.picked
                        shoots: unitItem.shoots
                        shotX: unitItem.shotX
                        shotY: unitItem.shotY
                        moving: !page.presenter.ended
                    }
                }
            }

            // Taps place the chosen card; a drag pans, or draws the box round one's units.
            MouseArea {
                id: touch
                objectName: "boardTouch"
                anchors.fill: parent
                property point from
                property bool dragged: false
                onPressed: mouse => { from = Qt.point(mouse.x, mouse.y); dragged = false }
                onPositionChanged: mouse => {
                    if (Math.abs(mouse.x - from.x) + Math.abs(mouse.y - from.y) > 8) dragged = true
                    if (dragged && !page.presenter.selecting) {
                        page.presenter.PanBy(-(mouse.x - from.x) / 800)
                        from = Qt.point(mouse.x, mouse.y)
                    }
                    box.update(mouse)
                }
                onReleased: mouse => {
                    if (page.presenter.selecting && dragged)
                        page.presenter.SelectRect(from.x, from.y, mouse.x, mouse.y)
                    else if (!dragged)
                        page.presenter.TouchBoard(mouse.x, mouse.y)
                    box.visible = false
                }
                onWheel: wheel => page.presenter.ZoomBy(wheel.angleDelta.y / 1200)
            }
            Rectangle {
                id: box
                visible: false
                z: 10000
                color: Theme.alpha(Theme.gold, 0.15)
                border.color: Theme.gold
                function update(mouse) {
                    if (!page.presenter.selecting || !touch.dragged) return
                    visible = true
                    x = Math.min(touch.from.x, mouse.x); y = Math.min(touch.from.y, mouse.y)
                    width = Math.abs(mouse.x - touch.from.x); height = Math.abs(mouse.y - touch.from.y)
                }
            }

            // Where a card may not go.
            Rectangle {
                id: notice
                objectName: "placementNotice"
                z: 10001
                opacity: 0
                width: noticeText.implicitWidth + 20
                height: 30
                radius: 15
                color: Theme.alpha(Theme.ground, 0.85)
                border.color: Theme.danger
                Label {
                    id: noticeText
                    anchors.centerIn: parent
                    text: "اینجا نمی‌شود گذاشت"
                    size: Theme.small
                    bold: true
                    color: Theme.danger
                }
                Connections {
                    target: page.presenter
                    function onRefused() { rise.restart() }
                }
                ParallelAnimation {
                    id: rise
                    PropertyAction { target: notice; property: "x"; value: page.presenter.noticeX - notice.width / 2 }
                    NumberAnimation { target: notice; property: "y"; from: page.presenter.noticeY - 30; to: page.presenter.noticeY - 70; duration: 1000; easing.type: Easing.OutCubic }
                    NumberAnimation { target: notice; property: "scale"; from: 0.2; to: 1; duration: 1000; easing.type: Easing.OutCubic }
                    SequentialAnimation {
                        PropertyAction { target: notice; property: "opacity"; value: 1 }
                        PauseAnimation { duration: 1400 }
                        PropertyAction { target: notice; property: "opacity"; value: 0 }
                    }
                }
            }

            // A unit card with orders on: advance, or hold the place tapped.
            Row {
                objectName: "chooser"
                visible: page.presenter.chooserOpen
                z: 10002
                scale: 1 / board.scale
                transformOrigin: Item.Bottom
                x: page.presenter.chooserX - width / 2
                y: page.presenter.chooserY - height - 8
                spacing: 6
                Button { objectName: "advance"; text: "پیش‌روی"; compact: true; onClicked: page.presenter.SpawnChosen(false) }
                Button { objectName: "hold"; text: "ماندن همین‌جا"; compact: true; kind: Button.Secondary; onClicked: page.presenter.SpawnChosen(true) }
            }
        }
    }

    // ---- The castles' health, under the in-game bar.
    Repeater {
        model: [
            { own: true, text: page.presenter.ownCastle, fill: page.presenter.ownCastleFill, colour: page.ownColour, label: page.presenter.isSpectator ? "قلعهٔ آبی" : "قلعهٔ ما" },
            { own: false, text: page.presenter.enemyCastle, fill: page.presenter.enemyCastleFill, colour: page.enemyColour, label: page.presenter.isSpectator ? "قلعهٔ سرخ" : "قلعهٔ حریف" }
        ]
        Item {
            required property var modelData
            objectName: modelData.own ? "ownHealth" : "enemyHealth"
            visible: page.presenter.started
            x: modelData.own ? 12 : page.width - width - 12
            y: page.barHeight
            width: Math.min(220, page.width * 0.3)
            height: 24
            Rectangle { anchors.fill: parent; radius: 12; color: "#a0000000"; border.color: modelData.colour }
            Rectangle {
                x: 2; y: 2; height: parent.height - 4; radius: 10
                width: (parent.width - 4) * modelData.fill
                color: modelData.colour
            }
            Label {
                anchors.centerIn: parent
                text: modelData.label + "  " + modelData.text
                digits: true
                size: Theme.caption
                bold: true
            }
        }
    }

    // ---- Sound, camera and orders, in the middle of the top strip.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        spacing: 6
        visible: page.presenter.started
        IconButton {
            objectName: "mute"
            icon: page.presenter.muted ? "volume-off" : "volume-high"
            fill: Theme.alpha(Theme.ground, 0.72)
            onClicked: page.presenter.ToggleMute()
        }
        IconButton {
            objectName: "camera"
            icon: "camera-switch"
            fill: Theme.alpha(Theme.ground, 0.72)
            onClicked: page.presenter.SwitchCamera()
        }
        IconButton {
            objectName: "orders"
            visible: page.presenter.controlSoldier && !page.presenter.isSpectator
            icon: "selection"
            color: page.presenter.selecting ? Theme.gold : Theme.text
            fill: Theme.alpha(Theme.ground, 0.72)
            onClicked: page.presenter.ToggleSelecting()
        }
    }

    Label {
        objectName: "banner"
        visible: page.presenter.banner !== "" || page.presenter.selecting || page.presenter.placingCamp
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 30
        text: page.presenter.selecting ? "دور سربازهایت کادر بکش"
            : page.presenter.placingCamp ? "جای ماندن را روی مسیرشان بزن" : page.presenter.banner
        size: Theme.body
        bold: true
        color: Theme.goldLight
        // The app's timed notices keep clear of it.
        NoticeClear {}
    }

    // ---- The chosen units: their kinds, and the two orders.
    Row {
        objectName: "orderPanel"
        visible: page.presenter.hasSelection
        x: 12
        y: page.height - page.handHeight - height - 6
        spacing: 6
        layoutDirection: Qt.LeftToRight
        Repeater {
            model: page.presenter.groups
            Item {
                id: group
                required property int index
                required property int kind
                required property int count
                width: 40; height: 44
                Rectangle { anchors.fill: parent; radius: 8; color: Theme.card; border.color: Theme.line }
                UnitFigure { x: 20; y: 36; kind: group.kind; team: page.presenter.red ? 1 : 0; mode: "stand"; scale: 0.8 }
                Label { x: 2; y: 0; text: "×" + group.count; digits: true; size: Theme.caption; bold: true }
                TapArea { anchors.fill: parent; onClicked: page.presenter.DropGroup(group.index) }
            }
        }
        Button { objectName: "attack"; text: "حمله"; compact: true; onClicked: page.presenter.AttackSelected() }
        Button { objectName: "campHere"; text: "ماندن"; compact: true; kind: Button.Secondary; onClicked: page.presenter.CampSelected() }
    }

    // ---- The hand, the gold and the workers.
    Plate {
        id: hand
        objectName: "handBar"
        x: 0
        y: page.height - page.handHeight
        width: page.width
        height: page.handHeight
        radius: 0
        colors: [Qt.darker(page.ownColour, 2.6), Theme.ground]

        Row {
            objectName: "hand"
            anchors.centerIn: parent
            spacing: 6
            layoutDirection: Qt.LeftToRight
            Repeater {
                model: page.presenter.hand
                Item {
                    id: handCard
                    required property int index
                    required property int card
                    required property string name
                    required property int price
                    required property bool affordable
                    required property real rebuilt
                    required property bool selected
                    objectName: "hand:" + card
                    width: 66; height: 88
                    CardTile {
                        anchors.fill: parent
                        card: handCard.card
                        name: handCard.name
                        price: handCard.price
                        affordable: handCard.affordable
                        rebuilt: handCard.rebuilt
                        selected: handCard.selected
                        team: page.presenter.red ? 1 : 0
                        onTapped: page.presenter.SelectHandCard(handCard.index)
                    }
                }
            }
        }

        Tag { objectName: "watching"; anchors.centerIn: parent; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }

        // The gold: the whole count, and the next piece filling. A spectator has none of his own.
        Item {
            objectName: "gold"
            visible: !page.presenter.isSpectator
            x: page.width - width - 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(150, (page.width - 5 * 72) / 2 - 24)
            height: 60
            Rectangle {
                width: 34; height: 34; radius: 17
                anchors { right: parent.right; top: parent.top }
                color: Theme.gold
                Label { objectName: "goldCount"; anchors.centerIn: parent; text: String(page.presenter.gold); digits: true; bold: true; color: Theme.inkOnGold; size: Theme.body }
            }
            Label { anchors { right: parent.right; rightMargin: 40; top: parent.top; topMargin: 6 }
                text: "طلا"; size: Theme.small; color: Theme.goldLight }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 6 }
                height: 10; radius: 5
                color: "#80000000"
                Rectangle { width: parent.width * page.presenter.goldFraction; height: parent.height; radius: 5; color: Theme.gold }
            }
        }

        // The units on the field, and the workers: hire, send to work, call home.
        Column {
            objectName: "workersPanel"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(170, (page.width - 5 * 72) / 2 - 24)
            spacing: 2
            Label { objectName: "unitCount"; text: (page.presenter.isSpectator ? "سربازهای آبی: " : "سربازها: ") + page.presenter.unitCount; digits: true; size: Theme.small }
            Label {
                objectName: "workerCount"
                visible: !page.presenter.isSpectator
                text: page.presenter.workerMode ? "کارگرها: " + page.presenter.workerCount : "کارگر در این اتاق نیست"
                digits: true
                size: Theme.caption
                color: Theme.muted
            }
            Row {
                visible: !page.presenter.isSpectator
                spacing: 4
                opacity: page.presenter.workerMode ? 1 : 0.35
                Item {
                    width: 44; height: 44
                    IconButton {
                        objectName: "hire"
                        anchors.fill: parent
                        icon: "account-plus"
                        fill: page.presenter.canHire ? Theme.gold : Theme.raised
                        color: page.presenter.canHire ? Theme.inkOnGold : Theme.muted
                        enabled: page.presenter.workerMode
                        onClicked: page.presenter.HireWorker()
                    }
                    Rectangle {
                        anchors { left: parent.left; bottom: parent.bottom }
                        height: 3; color: Theme.turquoise
                        width: parent.width * page.presenter.workerPause
                    }
                }
                IconButton {
                    objectName: "work"
                    icon: "coin"
                    enabled: page.presenter.workerMode && !page.presenter.working
                    fill: page.presenter.working ? Theme.turquoise : Theme.raised
                    onClicked: page.presenter.ToggleWork()
                }
                IconButton {
                    objectName: "rest"
                    icon: "home"
                    enabled: page.presenter.workerMode && page.presenter.working
                    fill: page.presenter.working ? Theme.raised : Theme.turquoise
                    onClicked: page.presenter.ToggleWork()
                }
            }
        }
    }

    CardSelection {
        objectName: "selection"
        anchors.fill: parent
        topSpace: page.barHeight
        visible: !page.presenter.started
        presenter: page.presenter
    }

    TableBack { table: page.presenter }
}
