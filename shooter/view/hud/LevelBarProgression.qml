// The bar toward the next level, with what is earned of what the next level needs, and the score.
import QtQuick

Column {
    id: progression

    property real fill: 0
    property string required: ""
    property string score: ""
    property bool last: false

    spacing: 4
    Rectangle {
        objectName: "barImage"
        width: parent.width
        height: 10
        radius: 5
        color: "#40ffffff"
        Rectangle {
            width: parent.width * Math.max(0, Math.min(1, progression.fill))
            height: parent.height
            radius: 5
            color: "#e0b040"
        }
    }
    Item {
        width: parent.width
        height: 16
        Text {
            objectName: "requiredScoreText"
            visible: !progression.last
            text: progression.required
            color: "#d8dde4"
            font.pixelSize: 11
        }
        Text {
            objectName: "currentScoreText"
            anchors.right: parent.right
            text: progression.score
            color: "#e0b040"
            font.pixelSize: 11
            font.bold: true
        }
    }
}
