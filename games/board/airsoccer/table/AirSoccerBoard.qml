// The AirSoccer table: the opponents' panels above the field, the viewer's side below it, the field in the middle
// with its discs, ball and aiming aids, and the panels that come and go: the formation selector, the wait, the goal
// and the end. The presenter speaks in field units with +y up the screen; `unit` pixels make one.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.AirSoccer

TablePage {
    id: page

    required property AirSoccerTable presenter
    readonly property real panelHeight: 64
    readonly property real fieldTop: barHeight + panelHeight + 10
    readonly property real fieldRoom: height - fieldTop - panelHeight - 34
    readonly property real unit: Math.floor(Math.min((width - 20) / 6.0, fieldRoom / 11.0) * 10) / 10
    readonly property real centreX: width / 2
    readonly property real centreY: fieldTop + fieldRoom / 2
    readonly property var teamPaints: ["#2f7fd8", "#dd4a3c"]
    readonly property var teamDeep: ["#164a86", "#8a2219"]

    function px(x) { return page.centreX + x * page.unit }
    function py(y) { return page.centreY - y * page.unit }
    function fieldX(item, mouseX, mouseY) { return (item.mapToItem(page, mouseX, mouseY).x - page.centreX) / page.unit }
    function fieldY(item, mouseX, mouseY) { return (page.centreY - item.mapToItem(page, mouseX, mouseY).y) / page.unit }

    // ---- The field

    Rectangle {
        id: frame
        objectName: "field"
        x: page.px(-2.9)
        y: page.py(5.15)
        width: 5.8 * page.unit
        height: 10.3 * page.unit
        radius: 0.25 * page.unit
        color: "#3b2a1c"
        border.color: "#6b4c31"
        border.width: Math.max(2, page.unit * 0.06)
    }
    // Each goal's pocket, 0.5 deep behind the mouth.
    Repeater {
        model: [1, -1]
        Rectangle {
            required property int modelData
            x: page.px(-0.85)
            y: modelData > 0 ? page.py(5.0) : page.py(-4.5)
            width: 1.7 * page.unit
            height: 0.5 * page.unit
            color: "#d9dde3"
            border.color: "white"
            border.width: 2
            Grid {
                anchors.fill: parent
                anchors.margins: 2
                columns: 10
                rows: 3
                Repeater {
                    model: 30
                    Rectangle { width: parent.width / 10; height: parent.height / 3; color: "transparent"; border.color: "#9aa4b1"; border.width: 1 }
                }
            }
        }
    }
    Rectangle {
        id: turf
        x: page.px(-2.6)
        y: page.py(4.5)
        width: 5.2 * page.unit
        height: 9 * page.unit
        color: Theme.felt
        clip: true
        // Mown stripes.
        Column {
            Repeater {
                model: 9
                Rectangle { required property int index; width: turf.width; height: page.unit; color: index % 2 ? "#1c8559" : "#177a50" }
            }
        }
        Rectangle { anchors.fill: parent; anchors.margins: 0.08 * page.unit; color: "transparent"; border.color: Qt.rgba(1, 1, 1, 0.8); border.width: 2 }
        Rectangle { anchors.verticalCenter: parent.verticalCenter; x: 0.08 * page.unit; width: parent.width - 0.16 * page.unit; height: 2; color: Qt.rgba(1, 1, 1, 0.8) }
        Rectangle {
            anchors.centerIn: parent
            width: 1.8 * page.unit
            height: width
            radius: width / 2
            color: "transparent"
            border.color: Qt.rgba(1, 1, 1, 0.8)
            border.width: 2
        }
        Rectangle { anchors.centerIn: parent; width: 8; height: 8; radius: 4; color: "white" }
        // The goal areas.
        Repeater {
            model: [0, 1]
            Rectangle {
                required property int modelData
                x: turf.width / 2 - 1.4 * page.unit
                y: modelData === 0 ? 0.08 * page.unit : turf.height - 1.18 * page.unit
                width: 2.8 * page.unit
                height: 1.1 * page.unit
                color: "transparent"
                border.color: Qt.rgba(1, 1, 1, 0.8)
                border.width: 2
            }
        }
    }
    // The posts of the mouths.
    Repeater {
        model: [[-0.85, 4.5], [0.85, 4.5], [-0.85, -4.5], [0.85, -4.5]]
        Rectangle {
            required property var modelData
            x: page.px(modelData[0]) - width / 2
            y: page.py(modelData[1]) - height / 2
            width: 0.14 * page.unit
            height: width
            radius: width / 2
            color: "white"
        }
    }

    // ---- What moves on it

    Repeater {
        model: page.presenter.discs
        Item {
            id: disc
            required property string discId
            required property real atX
            required property real atY
            required property int team
            required property bool helper
            required property real glowAlpha
            required property bool glowGreen
            readonly property real diameter: 0.635 * page.unit
            objectName: "disc:" + discId
            x: page.px(atX) - diameter / 2
            y: page.py(atY) - diameter / 2
            width: diameter
            height: diameter
            z: 2

            Rectangle {
                objectName: "glow"
                anchors.centerIn: parent
                width: parent.width * 1.6
                height: width
                radius: width / 2
                color: disc.glowGreen ? "#3cff6e" : "#ff4a3a"
                opacity: disc.glowAlpha * 0.55
                visible: disc.glowAlpha > 0.01
            }
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 3
                radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.35)
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: page.teamPaints[disc.team]
                border.color: "white"
                border.width: Math.max(2, page.unit * 0.05)
                Rectangle { anchors.centerIn: parent; width: parent.width * 0.55; height: width; radius: width / 2; color: page.teamDeep[disc.team]; border.color: Qt.rgba(1, 1, 1, 0.6); border.width: 1 }
            }
            // Turns slowly round a disc that may be struck now.
            Item {
                objectName: "helper"
                anchors.centerIn: parent
                width: parent.width * 1.45
                height: width
                visible: disc.helper
                Repeater {
                    model: 6
                    Rectangle {
                        required property int index
                        readonly property real turn: index * Math.PI / 3
                        x: parent.width / 2 + Math.cos(turn) * parent.width / 2 - width / 2
                        y: parent.height / 2 + Math.sin(turn) * parent.height / 2 - height / 2
                        width: Math.max(4, page.unit * 0.09)
                        height: width
                        radius: width / 2
                        color: Theme.goldLight
                    }
                }
                RotationAnimation on rotation { from: 0; to: -360; duration: 4000; loops: Animation.Infinite; running: disc.helper && disc.visible }
            }
            // Press a disc of one's own side and pull back from it like a slingshot.
            MouseArea {
                anchors.fill: parent
                anchors.margins: -Math.max(0, (Theme.touch - disc.diameter) / 2)
                enabled: page.presenter.myTurn && disc.team === page.presenter.team
                preventStealing: true
                onPressed: mouse => page.presenter.Press(page.fieldX(this, mouse.x, mouse.y), page.fieldY(this, mouse.x, mouse.y))
                onPositionChanged: mouse => page.presenter.Drag(page.fieldX(this, mouse.x, mouse.y), page.fieldY(this, mouse.x, mouse.y))
                onReleased: mouse => page.presenter.Release(page.fieldX(this, mouse.x, mouse.y), page.fieldY(this, mouse.x, mouse.y))
            }
        }
    }
    Picture {
        id: ball
        objectName: "ball"
        x: page.px(page.presenter.ballX) - width / 2
        y: page.py(page.presenter.ballY) - height / 2
        width: 0.35 * page.unit
        height: width
        z: 3
        source: "art/ball.svg"
        rotation: -page.presenter.ballSpin
    }

    // The aim and power ring with its arrow, pointing where the disc will go.
    Item {
        objectName: "aimRing"
        visible: page.presenter.ringShown
        x: page.px(page.presenter.ringX) - width / 2
        y: page.py(page.presenter.ringY) - height / 2
        width: Math.max(1, page.presenter.ringScale) * page.unit
        height: width
        z: 4
        rotation: -page.presenter.ringAngle
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.alpha(Theme.gold, 0.12)
            border.color: Theme.goldLight
            border.width: 2
            scale: Math.min(1, page.presenter.ringScale)
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.verticalCenter
            width: Math.max(3, page.unit * 0.06)
            height: parent.height / 2 + 0.25 * page.unit * page.presenter.ringScale
            radius: width / 2
            color: Theme.goldLight
        }
    }
    Repeater {
        model: page.presenter.guide
        Rectangle {
            required property string dotId
            required property real atX
            required property real atY
            required property real size
            required property real alpha
            required property bool struck
            objectName: "guide:" + dotId
            x: page.px(atX) - width / 2
            y: page.py(atY) - height / 2
            width: Math.max(5, size * 1.6 * page.unit)
            height: width
            radius: width / 2
            z: 4
            color: struck ? Qt.rgba(1, 0.45, 0.1, alpha) : Qt.rgba(0.4, 0.8, 1, alpha)
        }
    }
    Rectangle {
        objectName: "hitMarker"
        visible: page.presenter.hitShown
        x: page.px(page.presenter.hitX) - width / 2
        y: page.py(page.presenter.hitY) - height / 2
        width: 0.635 * page.unit
        height: width
        radius: width / 2
        z: 4
        color: "transparent"
        border.color: Qt.rgba(1, 0.9, 0.15, 1)
        border.width: Math.max(2, page.unit * 0.05)
    }

    // The app's timed notices (the formation that a lapse chose) stand next to, and clear of, the band of the players above the pitch.
    NoticeSpot { width: page.width; y: page.barHeight + 4; height: page.panelHeight }

    // ---- The players

    Repeater {
        model: page.presenter.players
        Plate {
            id: panel
            required property string playerId
            required property string playerName
            required property int score
            required property int playerTeam
            required property bool above
            required property int order
            required property bool onTurn
            readonly property real slot: Math.min(190, (page.width - 24) / 2)
            objectName: "player:" + playerId
            NoticeClear {}
            // Teammates side by side: the first on the reading side.
            x: page.width / 2 + (order === 0 ? 4 : -slot - 4)
            y: above ? page.barHeight + 4 : page.height - page.panelHeight - 26
            width: slot
            height: page.panelHeight
            radius: 14
            colors: [onTurn ? Theme.alpha(Theme.gold, 0.3) : Theme.alpha(Theme.raised, 0.92)]
            borderColor: onTurn ? Theme.gold : page.teamPaints[playerTeam]
            thickness: 2

            SeatAvatar { id: avatar; anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter } userId: panel.playerId; name: panel.playerName; size: 44; ring: page.teamPaints[panel.playerTeam] }
            Label { anchors { right: avatar.left; rightMargin: 8; left: goals.right; leftMargin: 6; top: parent.top; topMargin: 10 } text: panel.playerName; size: Theme.small; bold: true; elide: Text.ElideRight }
            TurnBar {
                anchors { right: avatar.left; rightMargin: 8; left: goals.right; leftMargin: 6; bottom: parent.bottom; bottomMargin: 14 }
                visible: panel.onTurn
                turn: page.presenter.turn
                seconds: page.presenter.turnSeconds
                pulsing: page.presenter.turnEnding
                secondsLeft: page.presenter.turnSecondsLeft
            }
            Column {
                id: goals
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                // On a disc of its own, so that the score reads as a score and not as a mark of the ring.
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.max(40, score.width + 14)
                    height: 40
                    radius: height / 2
                    color: Theme.alpha(Theme.ground, 0.6)
                    border.color: Theme.alpha(Theme.gold, 0.7)
                    Score { id: score; objectName: "score"; anchors.centerIn: parent; width: Math.min(implicitWidth, 60); value: panel.score; size: Theme.display + 2; color: Theme.goldLight }
                }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "گل"; size: Theme.caption; color: Theme.muted }
            }
        }
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 2 }
        spacing: 8
        Tag { objectName: "watching"; visible: page.presenter.isSpectator; icon: "eye"; text: "حالت تماشاگر" }
        Tag { objectName: "yourTurn"; visible: page.presenter.myTurn; icon: "hand-pointing-right"; tint: Theme.gold; text: "نوبت شماست: مهره را بکشید و رها کنید" }
    }

    // ---- Panels over the field

    Plate {
        objectName: "wait"
        anchors.centerIn: frame
        visible: page.presenter.waitText !== "" && !page.presenter.selectorShown
        width: Math.min(page.width - 60, 300)
        height: waitLabel.implicitHeight + 36
        colors: [Theme.alpha(Theme.card, 0.94)]
        borderColor: Theme.line
        thickness: 1
        z: 6
        Label { id: waitLabel; anchors.centerIn: parent; width: parent.width - 28; text: page.presenter.waitText; wrap: true; centered: true; bold: true }
    }
    Plate {
        objectName: "goal"
        anchors.centerIn: frame
        visible: page.presenter.goalShown
        width: 200
        height: 96
        colors: [Theme.alpha(Theme.gold, 0.95)]
        z: 7
        Label { anchors.centerIn: parent; text: "گل!"; size: 40; bold: true; color: Theme.inkOnGold }
    }
    Plate {
        objectName: "end"
        anchors.centerIn: frame
        visible: page.presenter.winnerText !== ""
        width: Math.min(page.width - 48, 320)
        height: endColumn.implicitHeight + 40
        colors: [Theme.alpha(Theme.card, 0.96)]
        borderColor: Theme.alpha(Theme.gold, 0.6)
        thickness: 1
        z: 8
        Column {
            id: endColumn
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 8
            Label { objectName: "endHeading"; width: parent.width; text: page.presenter.endHeading; centered: true; size: Theme.title; bold: true; color: Theme.goldLight }
            Label { objectName: "winners"; width: parent.width; text: "برنده: " + page.presenter.winnerText; centered: true; wrap: true; bold: true }
        }
    }

    // The captain's choice of formation: five small fields, a 15 s ring and Apply.
    Plate {
        id: selector
        objectName: "formations"
        visible: page.presenter.selectorShown
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
        width: Math.min(page.width - 16, 440)
        height: selectorColumn.implicitHeight + 28
        colors: [Theme.alpha(Theme.card, 0.97)]
        borderColor: Theme.alpha(Theme.gold, 0.5)
        thickness: 1
        z: 9
        MouseArea { anchors.fill: parent }
        Column {
            id: selectorColumn
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 14 }
            width: parent.width - 24
            spacing: 10
            Label { width: parent.width; text: "ترکیب تیم خود را انتخاب کنید"; centered: true; bold: true; size: Theme.title }
            ProgressBar {
                id: formationClock
                objectName: "formationClock"
                width: parent.width
                height: 5
                color: Theme.alpha(Theme.ground, 0.7)
                tint: value < 0.3 ? Theme.danger : Theme.turquoise
                NumberAnimation on value { id: clockRun; from: 1; to: 0; duration: 15000; running: false }
                Connections {
                    target: page.presenter
                    function onChanged() {
                        if (page.presenter.selectorShown && formationClock.lastOpening !== page.presenter.selectorOpening) {
                            formationClock.lastOpening = page.presenter.selectorOpening
                            clockRun.restart()
                        }
                    }
                }
                property int lastOpening: -1
            }
            Flow {
                width: parent.width
                spacing: 8
                layoutDirection: Qt.RightToLeft
                Repeater {
                    model: page.presenter.formations
                    TapArea {
                        id: preview
                        required property string formationId
                        required property string name
                        required property var dots
                        required property int index
                        readonly property bool chosen: page.presenter.selectedFormation === index
                        objectName: "formation:" + formationId
                        width: Math.floor((selectorColumn.width - 4 * 8) / 5)
                        height: width * 1.15 + 22
                        onClicked: page.presenter.ChooseFormation(index)
                        Rectangle {
                            id: mini
                            width: parent.width
                            height: parent.width * 1.15
                            radius: 8
                            color: preview.chosen ? "#1c8559" : "#145f3f"
                            border.color: preview.chosen ? "white" : Theme.line
                            border.width: preview.chosen ? 3 : 1
                            Rectangle { x: 4; y: parent.height / 2 - 1; width: parent.width - 8; height: 1; color: Qt.rgba(1, 1, 1, 0.5) }
                            // Team 0's half, its own goal at the bottom.
                            Repeater {
                                model: preview.dots
                                Rectangle {
                                    required property var modelData
                                    width: Math.max(6, mini.width * 0.13)
                                    height: width
                                    radius: width / 2
                                    color: page.teamPaints[page.presenter.team]
                                    border.color: "white"
                                    border.width: 1
                                    x: mini.width / 2 + modelData.x / 2.6 * (mini.width / 2 - 6) - width / 2
                                    y: mini.height / 2 - modelData.y / 4.5 * (mini.height / 2 - 6) - height / 2
                                }
                            }
                        }
                        Label { anchors { top: mini.bottom; topMargin: 3; horizontalCenter: parent.horizontalCenter } text: preview.name; size: Theme.caption; bold: preview.chosen; color: preview.chosen ? Theme.goldLight : Theme.muted }
                    }
                }
            }
            Button {
                objectName: "apply"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "تأیید ترکیب"
                enabled: page.presenter.selectedFormation >= 0
                onClicked: page.presenter.ApplyFormation()
            }
        }
    }

    TableBack { table: page.presenter; z: 10 }
}
