// A player's level: a shield with its number, coloured by its tier.
import QtQuick

Rectangle {
    id: badge

    property var level: ({})
    readonly property int number: level.id ?? 0
    readonly property var tiers: ["#8a939c", "#6aa8ff", "#8be08b", "#e0b040", "#ff8a70"]

    visible: number > 0
    width: 22
    height: 22
    radius: 5
    color: tiers[Math.max(0, Math.min(tiers.length - 1, Math.floor((number - 1) / 2)))]
    border.color: "#e6ffffff"
    border.width: 1
    Text {
        anchors.centerIn: parent
        text: badge.number
        color: "#141a20"
        font.pixelSize: 12
        font.bold: true
    }
}
