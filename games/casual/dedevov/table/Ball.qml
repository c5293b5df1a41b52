// A numbered ball in its number's colour; the free house's ball shows a star.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: ball
    property int number: 0
    property real size: 36
    property bool star: false
    readonly property color tint: number === 0 ? "#2f7fd8" : ["#d94141", "#8e4fc9", "#2f7fd8", "#2fa55a", "#e0b21d"][Math.min(4, Math.max(0, Math.floor((number - 1) / 15)))]

    width: size
    height: size
    radius: size / 2
    color: tint
    border.color: Qt.darker(tint, 1.4)
    border.width: 2
    Rectangle { anchors.centerIn: parent; width: parent.width * 0.62; height: width; radius: width / 2; color: "#fdfaf2" }
    Label { anchors.centerIn: parent; text: ball.star ? "★" : ball.number; digits: true; bold: true; size: Math.max(10, ball.size * 0.3); color: "#222222" }
}
