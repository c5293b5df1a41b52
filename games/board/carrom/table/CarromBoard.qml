// The carrom table: the other team's panels at the top, the board turned so that the viewer's seat is at the bottom,
// the slider under it, and the viewer's team below. Board units: the playing surface is 5.15 across, y up.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Carrom

TablePage {
    id: page

    required property CarromTable presenter
    readonly property real playersHeight: 104
    // What the rows round the board take: the status line, the slider with its hint, and the gaps.
    readonly property real around: 22 + 8 + 40 + 18 + 12
    // The frame adds a little more than a twentieth on each side.
    readonly property real side: Math.max(200, Math.min(width - 48, (height - barHeight - 2 * playersHeight - around) / 1.085))
    // Pixels of one board unit.
    readonly property real unit: side / 5.15

    TableBack { table: page.presenter }

    // The other team.
    Row {
        id: topPlayers
        objectName: "topPlayers"
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 2
        spacing: 16
        Repeater {
            model: page.presenter.players
            PlayerPanel { table: page.presenter; shownAt: true }
        }
    }

    Label {
        id: status
        objectName: "status"
        anchors.horizontalCenter: parent.horizontalCenter
        y: topPlayers.y + page.playersHeight
        height: 20
        width: page.width - 32
        centered: true
        size: Theme.small
        color: Theme.muted
        text: page.presenter.modeName === "" ? "" : page.presenter.modeName + (page.presenter.status === "" ? "" : "  •  " + page.presenter.status)
    }

    // The wooden frame round the playing surface.
    Rectangle {
        id: frame
        NoticeClear {}
        anchors.horizontalCenter: parent.horizontalCenter
        y: status.y + 22
        width: page.side + 2 * page.unit * 0.22
        height: width
        radius: page.unit * 0.16
        color: "#5a3518"
        border.color: "#3a210d"
        border.width: 2

        CarromSurface {
            id: board
            objectName: "board"
            anchors.centerIn: parent
            unit: page.unit
            presenter: page.presenter
        }
    }

    // The slider: the knob moves the striker along the viewer's baseline.
    Item {
        id: slider
        objectName: "slider"
        NoticeClear {}
        anchors { horizontalCenter: parent.horizontalCenter; top: frame.bottom; topMargin: 8 }
        width: 2 * 1.33 * page.unit + 40
        height: 40
        visible: page.presenter.aiming

        Rectangle {
            anchors.centerIn: parent
            width: 2 * 1.33 * page.unit
            height: 8
            radius: 4
            color: Theme.alpha(Theme.ground, 0.6)
            border.color: Theme.line
        }
        Rectangle {
            id: knob
            objectName: "pin"
            x: slider.width / 2 + page.presenter.knobX * page.unit - width / 2
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 20
            color: Theme.gold
            border.color: Theme.goldDeep
            border.width: 3
            Icon { anchors.centerIn: parent; name: "drag-horizontal"; size: 22; color: Theme.inkOnGold }

            MouseArea {
                anchors { fill: parent; margins: -6 }
                preventStealing: true
                onPressed: page.presenter.GrabKnob()
                onPositionChanged: (mouse) => page.presenter.DragTo((mapToItem(slider, mouse.x, mouse.y).x - slider.width / 2) / page.unit, 0)
                onReleased: page.presenter.Release()
                onCanceled: page.presenter.Release()
            }
        }
    }

    // The app's timed notices (a turn that ran out) stand in the slider's band, between the board and the viewer's
    // team, which the slider leaves free once his turn has passed.
    NoticeSpot { anchors { top: frame.bottom; topMargin: 2; left: parent.left; right: parent.right } height: 8 + 40 + 18 }

    // A spectator never aims: the slider's place says that he watches.
    Tag { objectName: "watching"; anchors.centerIn: slider; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }

    Label {
        id: hint
        objectName: "hint"
        anchors { horizontalCenter: parent.horizontalCenter; top: slider.bottom }
        height: 18
        visible: page.presenter.aiming
        width: page.width - 32
        centered: true
        size: Theme.caption
        color: Theme.muted
        text: page.presenter.strikerBlocked ? "زننده روی مهره است؛ آن را کمی جابه‌جا کنید" : "از روی زننده به عقب بکشید و رها کنید"
    }

    // The viewer's own team.
    Row {
        objectName: "bottomPlayers"
        anchors { horizontalCenter: parent.horizontalCenter; top: hint.bottom; topMargin: 4 }
        spacing: 16
        Repeater {
            model: page.presenter.players
            PlayerPanel { table: page.presenter; shownAt: false }
        }
    }

    // The winners.
    Rectangle {
        anchors.fill: parent
        visible: page.presenter.winnerShown
        color: Theme.alpha(Theme.ground, 0.55)
        Plate {
            objectName: "winners"
            anchors.centerIn: parent
            width: Math.min(parent.width - 60, 300)
            height: winners.implicitHeight + 100
            colors: [Theme.card]
            Icon {
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 }
                name: "crown"
                size: 44
                color: Theme.gold
            }
            Label {
                id: winners
                objectName: "winnerText"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 22; margins: 16 }
                text: page.presenter.winnerText
                size: Theme.title
                bold: true
                centered: true
                wrap: true
            }
        }
    }
}
