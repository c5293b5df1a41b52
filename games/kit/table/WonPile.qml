// The tricks that a side has won: up to `shownAtMost` backs lying crosswise, each a `step` further on than the one
// before, from the centre `first`, and a badge over `badge` with the count, which punches when the count grows.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit

Item {
    id: pile

    property int count: 0
    property int shownAtMost: 3
    property real cardWidth: 20
    property point first
    property point step
    property rect badge

    anchors.fill: parent

    onCountChanged: if (count > 0) punch.restart()

    Repeater {
        model: Math.min(Math.max(0, pile.count), pile.shownAtMost)

        PlayingCard {
            required property int index
            objectName: "back"
            x: pile.first.x + index * pile.step.x - width / 2
            y: pile.first.y + index * pile.step.y - height / 2
            z: index
            width: pile.cardWidth
            rotation: 90
        }
    }
    Rectangle {
        id: badgeBox
        objectName: "count"
        x: pile.badge.x
        y: pile.badge.y
        z: pile.shownAtMost
        width: pile.badge.width
        height: pile.badge.height
        radius: height / 2
        color: Theme.ground
        border.color: Theme.gold

        Label { objectName: "countText"; anchors.centerIn: parent; text: Math.max(0, pile.count); digits: true; bold: true; size: Math.max(9, badgeBox.height * 0.62); color: Theme.goldLight }

        SequentialAnimation {
            id: punch
            NumberAnimation { target: badgeBox; property: "scale"; from: 1; to: 1.22; duration: 80; easing.type: Easing.OutQuad }
            NumberAnimation { target: badgeBox; property: "scale"; to: 1; duration: 140; easing.type: Easing.OutBack }
        }
    }
}
