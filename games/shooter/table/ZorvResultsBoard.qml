// The end of a match handed over from an app room: the outcome, then every player and bot, the highest score first.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.ShooterRoom

Item {
    id: board

    required property ZorvMatchResults presenter
    readonly property var outcomeColors: ["#33c76b", "#d94752", "#8c919e"]
    readonly property color outcomeColor: outcomeColors[presenter.outcome]
    readonly property color localColor: "#ffd140"
    // Each column's span, counted from the reading edge.
    readonly property var columns: presenter.oneTeam
        ? { "rank": [0, 0.07], "avatar": 0.12, "name": [0.17, 0.52], "team": [0, 0], "kills": [0.52, 0.68], "deaths": [0.68, 0.84], "score": [0.84, 1] }
        : { "rank": [0, 0.07], "avatar": 0.12, "name": [0.17, 0.44], "team": [0.44, 0.60], "kills": [0.60, 0.73], "deaths": [0.73, 0.86], "score": [0.86, 1] }

    anchors.fill: parent

    component Cell: Label {
        required property var span
        required property real rowWidth
        x: rowWidth * (1 - span[1]) + 4
        width: rowWidth * (span[1] - span[0]) - 8
        height: parent.height
        centered: true
        digits: true
    }

    Rectangle { anchors.fill: parent; color: "#b3000000" }
    Plate {
        id: panel
        objectName: "panel"
        anchors { fill: parent; margins: 10 }
        radius: 14
        colors: ["#f20d0f14", "#f20d0f14"]
        scale: 0.94
        NumberAnimation on scale { running: board.visible; from: 0.94; to: 1; duration: 280; easing { type: Easing.OutBack; overshoot: 1.6 } }

        Plate {
            id: banner
            anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 20
            height: 50
            radius: 10
            colors: [Qt.rgba(board.outcomeColor.r, board.outcomeColor.g, board.outcomeColor.b, 0.18), Qt.rgba(board.outcomeColor.r, board.outcomeColor.g, board.outcomeColor.b, 0.18)]

            Rectangle { x: 6; y: 6; width: 4; height: parent.height - 12; radius: 2; color: board.outcomeColor }
            Label {
                objectName: "outcome"
                anchors { fill: parent; margins: 4 }
                text: board.presenter.title
                size: 22
                bold: true
                centered: true
                color: board.outcomeColor
            }
        }
        Item {
            id: header
            anchors { top: banner.bottom; topMargin: 6; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 20
            height: 26

            Cell { rowWidth: header.width; span: board.columns.rank; text: "#"; size: 13; color: "#8cffffff" }
            Cell { rowWidth: header.width; span: board.columns.name; text: "بازیکن"; size: 13; centered: false; color: "#8cffffff" }
            Cell { rowWidth: header.width; span: board.columns.team; visible: !board.presenter.oneTeam; text: "تیم"; size: 13; color: "#8cffffff" }
            Cell { rowWidth: header.width; span: board.columns.kills; text: "کشته"; size: 13; color: "#8cffffff" }
            Cell { rowWidth: header.width; span: board.columns.deaths; text: "مرگ"; size: 13; color: "#8cffffff" }
            Cell { rowWidth: header.width; span: board.columns.score; text: "امتیاز"; size: 13; color: "#8cffffff" }
        }
        ListView {
            id: rows
            objectName: "rows"
            anchors { top: header.bottom; topMargin: 4; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
            clip: true
            spacing: 3
            model: board.presenter.rows

            function showLocal() {
                if (board.presenter.localRow >= 0 && board.presenter.localRow < count)
                    positionViewAtIndex(board.presenter.localRow, ListView.Contain);
            }
            // Again whenever the rows or the room for them change.
            onCountChanged: Qt.callLater(showLocal)
            onHeightChanged: Qt.callLater(showLocal)
            Connections {
                target: board.presenter
                function onChanged() { Qt.callLater(rows.showLocal) }
            }

            delegate: Item {
                id: row
                required property int index
                required property int rank
                required property string name
                required property string userId
                required property string teamName
                required property string teamColor
                required property int kills
                required property int deaths
                required property int score
                required property bool isLocal
                readonly property color ink: isLocal ? board.localColor : "#ebeff7"

                objectName: "row" + index
                width: ListView.view.width
                height: 44

                Plate {
                    anchors.fill: parent
                    visible: row.isLocal || row.index % 2 === 1
                    radius: 8
                    colors: row.isLocal ? ["#21ffd140", "#21ffd140"] : ["#0bffffff", "#0bffffff"]
                }
                Cell { rowWidth: row.width; span: board.columns.rank; text: row.rank; size: 15; color: row.ink }
                UserAvatar {
                    x: row.width * (1 - board.columns.avatar) - width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30; height: 30
                    size: 30
                    userId: row.userId
                    name: row.name
                    icon: row.userId === "" ? "robot" : "account"
                }
                // Names keep their own digits.
                Cell { objectName: "name"; rowWidth: row.width; span: board.columns.name; text: row.name; size: 15; bold: row.isLocal; centered: false; digits: false; color: row.ink }
                Cell { objectName: "team"; rowWidth: row.width; span: board.columns.team; visible: !board.presenter.oneTeam; text: row.teamName; size: 13; bold: true; digits: false; color: row.teamColor !== "" ? row.teamColor : "#8cffffff" }
                Cell { rowWidth: row.width; span: board.columns.kills; text: row.kills; size: 15; color: row.ink }
                Cell { rowWidth: row.width; span: board.columns.deaths; text: row.deaths; size: 15; color: row.ink }
                Cell { objectName: "score"; rowWidth: row.width; span: board.columns.score; text: row.score; size: 15; bold: true; color: row.ink }
            }
        }
    }
}
