// The dots-and-boxes table: the player panels above, the grid below them, the turn bar and the scores at the end.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Dots

TablePage {
    id: page

    required property DotsTable presenter
    readonly property int n: Math.max(1, presenter.squaresNum)
    readonly property real spacing: Math.floor((Math.min(width - 80, height - barHeight - 290)) / n)
    readonly property real dotSize: Math.max(10, spacing * 0.24)

    focus: true
    Component.onCompleted: forceActiveFocus()
    // Q lets go of the first dot; every other key goes on to the window, Escape among them.
    Keys.onPressed: event => {
        event.accepted = event.key === Qt.Key_Q
        if (event.accepted) page.presenter.ClearSelection()
    }

    function dotX(dot: int): real { return (dot % (page.n + 1)) * page.spacing }
    function dotY(dot: int): real { return Math.floor(dot / (page.n + 1)) * page.spacing }

    Row {
        id: panels
        objectName: "panels"
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 8
        spacing: 6
        layoutDirection: Qt.RightToLeft

        Repeater {
            model: page.presenter.players

            Plate {
                id: panel
                required property string playerId
                required property string playerName
                required property string playerColor
                required property int score
                required property int mistakes
                required property bool onTurn
                required property bool greyed
                objectName: "player:" + playerId
                NoticeClear {}
                width: Math.min(92, (page.width - 40) / Math.max(2, page.presenter.players.count))
                height: 112
                radius: 14
                opacity: greyed ? 0.5 : 1
                colors: [onTurn ? Theme.alpha(Theme.gold, 0.35) : Theme.raised]
                borderColor: onTurn ? Theme.gold : Theme.line
                thickness: 1

                SeatAvatar { id: avatar; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 } userId: panel.playerId; name: panel.playerName; size: 40; ring: panel.playerColor }
                Label { anchors { horizontalCenter: parent.horizontalCenter; top: avatar.bottom; topMargin: 2 } width: parent.width - 8; text: panel.playerName; size: Theme.small; centered: true; elide: Text.ElideRight }
                Row {
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
                    spacing: 6
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 10; height: 26; radius: 4; color: panel.playerColor; border.color: Theme.line }
                    Score { objectName: "score"; anchors.verticalCenter: parent.verticalCenter; height: 26; value: panel.score; size: Theme.title; color: Theme.text }
                    Row {
                        objectName: "mistakes"
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Repeater {
                            model: 3
                            Rectangle { required property int index; width: 8; height: 14; radius: 3; color: index < 3 - panel.mistakes ? Theme.turquoise : Theme.alpha(Theme.danger, 0.6) }
                        }
                    }
                }
            }
        }
    }
    TurnBar {
        objectName: "turnBar"
        anchors { horizontalCenter: parent.horizontalCenter; top: panels.bottom; topMargin: 8 }
        width: grid.width + 20
        visible: page.presenter.winnerShowText === ""
        turn: page.presenter.turn
        seconds: page.presenter.turnSeconds
        pulsing: page.presenter.turnEnding
        secondsLeft: page.presenter.turnSecondsLeft
    }

    Plate {
        anchors.centerIn: grid
        width: grid.width + 40
        height: grid.height + 40
        radius: 18
        colors: [Theme.card]
        visible: grid.visible
    }
    Item {
        id: grid
        objectName: "board"
        anchors { horizontalCenter: parent.horizontalCenter; top: panels.bottom; topMargin: 44 }
        width: page.n * page.spacing
        height: width
        visible: page.presenter.winnerShowText === ""

        // A tap between two neighbouring dots draws the line between them, as a drag from one to the other does.
        MouseArea {
            objectName: "gaps"
            anchors { fill: parent; margins: -page.spacing * 0.3 }
            onClicked: mouse => {
                const at = mapToItem(grid, mouse.x, mouse.y)
                const fx = at.x / page.spacing, fy = at.y / page.spacing
                const across = Math.abs(fy - Math.round(fy)), down = Math.abs(fx - Math.round(fx))
                const row = across <= down ? Math.round(fy) : Math.floor(fy)
                const column = across <= down ? Math.floor(fx) : Math.round(fx)
                if (Math.min(across, down) > 0.3 || row < 0 || column < 0 || row > page.n || column > page.n)
                    return
                if ((across <= down && column >= page.n) || (across > down && row >= page.n))
                    return
                const first = row * (page.n + 1) + column
                page.presenter.ClearSelection()
                page.presenter.CheckDrawLine(first)
                page.presenter.CheckDrawLine(across <= down ? first + 1 : first + page.n + 1)
            }
        }
        Repeater {
            model: page.presenter.boxes
            Rectangle {
                required property int box
                required property int row
                required property int column
                required property string fill
                objectName: "box:" + box
                x: column * page.spacing
                y: row * page.spacing
                width: page.spacing
                height: page.spacing
                visible: fill !== ""
                color: fill === "" ? "transparent" : Qt.rgba(Qt.color(fill).r, Qt.color(fill).g, Qt.color(fill).b, 0.35)
            }
        }
        Repeater {
            model: page.presenter.lines
            // A line grows from its first dot towards its second.
            Rectangle {
                required property string name
                required property int from
                required property int to
                required property string lineColor
                required property bool last
                required property real grown
                readonly property bool across: Math.abs(to - from) === 1
                readonly property real length: page.spacing * grown
                readonly property real thickness: page.dotSize * 0.55
                objectName: "line:" + name
                x: across ? (to > from ? page.dotX(from) : page.dotX(from) - length) : page.dotX(from) - thickness / 2
                y: across ? page.dotY(from) - thickness / 2 : (to > from ? page.dotY(from) : page.dotY(from) - length)
                width: across ? length : thickness
                height: across ? thickness : length
                radius: Math.min(width, height) / 2
                color: lineColor
                border.width: last ? 2 : 0
                border.color: Theme.gold
            }
        }
        Repeater {
            model: page.presenter.dots
            Item {
                id: dot
                required property int dot
                required property int row
                required property int column
                required property bool selected
                objectName: "dot:" + dot.dot
                x: column * page.spacing - width / 2
                y: row * page.spacing - height / 2
                width: Math.max(Theme.touch, page.dotSize)
                height: width
                Rectangle { anchors.centerIn: parent; width: page.dotSize * (dot.selected ? 1.3 : 1); height: width; radius: width / 2; color: dot.selected ? Theme.gold : Theme.text }
                // A touch takes this dot; a drag from it takes every dot that it reaches.
                MouseArea {
                    property int reached: -1
                    anchors.fill: parent
                    preventStealing: true
                    onPressed: { reached = dot.dot; page.presenter.CheckDrawLine(dot.dot) }
                    onPositionChanged: mouse => {
                        const at = mapToItem(grid, mouse.x, mouse.y)
                        const column = Math.round(at.x / page.spacing), row = Math.round(at.y / page.spacing)
                        const near = Math.hypot(at.x - column * page.spacing, at.y - row * page.spacing) < page.spacing * 0.3
                        if (!near || column < 0 || row < 0 || column > page.n || row > page.n)
                            return
                        const other = row * (page.n + 1) + column
                        if (other !== reached) {
                            reached = other
                            page.presenter.CheckDrawLine(other)
                        }
                    }
                }
            }
        }
    }

    // The free band under the grid, where the app's timed notices stand: what a lapse drew, a removal.
    NoticeSpot {
        id: underGrid
        anchors { left: parent.left; right: parent.right; top: grid.bottom; topMargin: 24; bottom: parent.bottom }
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: grid.bottom; topMargin: 34 }
        visible: grid.visible
        Tag { objectName: "watching"; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
        Tag { objectName: "yourTurn"; visible: page.presenter.myTurn; icon: "hand-pointing-right"; tint: Theme.gold; text: "نوبت شماست" }
    }

    Plate {
        id: scores
        objectName: "scores"
        // The first line is the heading, "Scores:" or "You Lost"; each of the others is "rank. name score".
        readonly property var lines: page.presenter.winnerShowText.split("\n")
        anchors { horizontalCenter: parent.horizontalCenter; top: panels.bottom; topMargin: 40 }
        visible: page.presenter.winnerShowText !== ""
        width: Math.min(page.width - 40, 300)
        height: column.height + 40
        colors: [Theme.card]
        borderColor: Theme.alpha(Theme.gold, 0.5)
        thickness: 1

        Column {
            id: column
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 20 }
            width: parent.width - 32
            spacing: 2

            Label { objectName: "text"; width: parent.width; text: scores.lines[0]; wrap: true; centered: true; bold: true; size: Theme.title }
            // The heading is English, and so each rank reads left to right after it: the rank, the name, the
            // score, each in a place of its own, whatever direction the name is written in.
            Repeater {
                model: scores.lines.slice(1)

                Row {
                    required property string modelData
                    required property int index
                    readonly property var parts: /^(\d+)\. (.*) (-?\d+)$/.exec(modelData) ?? ["", "", modelData, ""]
                    objectName: "rank" + index
                    anchors.horizontalCenter: parent.horizontalCenter
                    LayoutMirroring.enabled: false
                    spacing: 6
                    Label { text: parts[1] + "."; visible: parts[1] !== ""; bold: true; size: Theme.title; color: Theme.muted }
                    Label { objectName: "name"; width: Math.min(implicitWidth, column.width - 80); text: parts[2]; bold: true; size: Theme.title }
                    Label { objectName: "score"; text: parts[3]; bold: true; size: Theme.title; color: Theme.goldLight }
                }
            }
            // Why he is out, in his own words, above nothing else.
            Label { objectName: "outReason"; width: parent.width; topPadding: 8; visible: page.presenter.outReason !== ""; text: page.presenter.outReason; wrap: true; centered: true; color: Theme.muted }
        }
    }

    TableBack { table: page.presenter; z: 20 }
}
