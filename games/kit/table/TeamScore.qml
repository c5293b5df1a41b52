// A side's points, and one marker for each trick that it has taken of the `tricksToWin`.
import QtQuick
import Pelmix.Ui

Card {
    id: score

    property string title
    property color tint: Theme.turquoise
    property int points: 0
    property int tricks: 0
    property int tricksToWin: 7

    implicitHeight: 56
    color: Theme.alpha(Theme.ground, 0.75)
    border.color: Theme.alpha(tint, 0.5)
    onPointsChanged: pulse.pulse(1.6, 0.5)

    ScaleAnim { id: pulse; target: pointsLabel }
    Label { anchors { left: parent.left; right: pointsLabel.left; margins: 11 } y: 6; text: score.title; size: Theme.small; bold: true; color: score.tint }
    Score { id: pointsLabel; objectName: "points"; anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } value: score.points; size: Theme.display }
    Row {
        id: markers
        objectName: "markers"
        // However many tricks a side takes, the markers stay beside the points and inside the box: they narrow.
        readonly property int count: Math.max(score.tricksToWin, score.tricks)
        readonly property real room: score.width - 11 - pointsLabel.width - 12 - 8
        anchors { left: parent.left; leftMargin: 11; bottom: parent.bottom; bottomMargin: 9 }
        spacing: count > 0 && count * 13 - 3 > room ? 2 : 3

        Repeater {
            model: markers.count

            Rectangle {
                required property int index
                readonly property bool taken: index < score.tricks
                objectName: taken ? "marker" : ""
                width: Math.max(3, Math.min(10, (markers.room - markers.spacing * (markers.count - 1)) / markers.count))
                height: 15
                radius: 2.5
                color: taken ? score.tint : Theme.raised
                Behavior on color { ColorAnimation { duration: Theme.smooth } }
            }
        }
    }
}
