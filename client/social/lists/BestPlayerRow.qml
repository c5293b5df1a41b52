// One ranked player. The first three wear gold, silver and bronze.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client

TapArea {
    id: row

    required property int rank
    required property string userId
    required property string name
    required property int level
    required property bool isMe
    property bool entering
    readonly property bool onPodium: rank <= 3
    readonly property color metal: [Theme.gold, "#c9d4e6", "#d98f5c"][rank - 1] ?? Theme.muted

    // Grows its target from nothing, `lag` milliseconds after the row's turn.
    component Entrance: SequentialAnimation {
        id: entrance

        required property Item target
        required property int rank
        property int lag: 0

        PropertyAction { target: entrance.target; property: "scale"; value: 0 }
        PauseAnimation { duration: 150 * (entrance.rank - 1) + entrance.lag }
        NumberAnimation { target: entrance.target; property: "scale"; to: 1; duration: 500; easing.type: Easing.OutBack }
    }

    objectName: "player:" + userId
    height: onPodium ? 72 : 60
    Component.onCompleted: if (entering) arrival.start()

    ParallelAnimation {
        id: arrival

        Entrance { target: card; rank: row.rank }
        Entrance { target: nameLabel; rank: row.rank; lag: 200 }
        Entrance { target: levelTag; rank: row.rank; lag: 250 }
    }
    Card {
        id: card
        anchors.fill: parent
        color: row.pressed ? Theme.raised : row.onPodium ? Qt.tint(Theme.card, Theme.alpha(row.metal, 0.1)) : Theme.card
        border.color: row.isMe ? Theme.turquoise : row.onPodium ? Theme.alpha(row.metal, 0.5) : Theme.alpha(Theme.line, 0.6)

        RowLayout {
            anchors { fill: parent; leftMargin: 10; rightMargin: 12 }
            spacing: 10

            Rectangle {
                implicitWidth: 30
                implicitHeight: 30
                radius: 15
                color: row.onPodium ? row.metal : "transparent"

                Label { objectName: "rank"; anchors.centerIn: parent; text: row.rank; digits: true; bold: true; color: row.onPodium ? Theme.inkOnGold : Theme.muted }
            }
            UserAvatar { userId: row.userId; name: row.name; size: row.onPodium ? 50 : 42; ring: row.onPodium ? row.metal : "transparent" }
            Label { id: nameLabel; Layout.fillWidth: true; text: row.name; bold: true }
            Tag { visible: row.isMe; text: "شما" }
            Tag { id: levelTag; objectName: "level"; icon: "star"; text: row.level; tint: Theme.goldLight }
        }
    }
}
