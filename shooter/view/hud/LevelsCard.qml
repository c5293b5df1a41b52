// The player's levels beside the pause menu: his level and the next with the bar between them and its texts, every
// level in a row (the reached ones bright, his own marked), and what the levels open, locked until he reaches them.
import QtQuick
import Pelmix.Shooter

HudPanel {
    id: card

    required property var levels
    readonly property var list: levels.list || []
    readonly property var unlocks: levels.unlocks || []

    visible: levels.current !== undefined
    color: "#cc141a20"
    width: 330
    height: content.implicitHeight + 24
    Column {
        id: content
        x: 14
        y: 12
        width: card.width - 28
        spacing: 8
        Row {
            spacing: 10
            LevelBadge { level: card.levels.current || ({}); width: 34; height: 34 }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: (card.levels.current || {}).name || ""
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 17
                    font.bold: true
                }
                Text { text: card.levels.score || ""; color: "#c8d0d8"; font.pixelSize: 12 }
            }
        }
        Rectangle {
            width: parent.width
            height: 10
            radius: 5
            color: "#40ffffff"
            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, card.levels.fill || 0))
                height: parent.height
                radius: 5
                color: "#e0b040"
            }
        }
        Text {
            visible: !card.levels.last
            text: card.levels.required || ""
            color: "#d8dde4"
            font.pixelSize: 12
        }
        Row {
            spacing: 4
            Repeater {
                model: card.list
                delegate: Item {
                    required property var modelData
                    width: 26
                    height: 30
                    opacity: modelData.reached ? 1 : 0.3
                    LevelBadge { level: parent.modelData.level }
                    Rectangle {
                        visible: parent.modelData.current === true
                        y: 25
                        width: 22
                        height: 3
                        radius: 1
                        color: "#e0b040"
                    }
                }
            }
        }
        Repeater {
            model: card.unlocks
            delegate: Row {
                required property var modelData
                spacing: 8
                opacity: modelData.locked ? 0.45 : 1
                // A padlock while locked, a tick once open.
                Canvas {
                    width: 14
                    height: 16
                    property bool locked: parent.modelData.locked === true
                    onLockedChanged: requestPaint()
                    onPaint: {
                        const g = getContext("2d");
                        g.reset();
                        g.strokeStyle = g.fillStyle = locked ? "#ff8a70" : "#8be08b";
                        g.lineWidth = 2;
                        if (locked) {
                            g.fillRect(1, 7, 12, 9);
                            g.beginPath();
                            g.arc(7, 7, 4, Math.PI, 0);
                            g.stroke();
                        } else {
                            g.beginPath();
                            g.moveTo(1, 9);
                            g.lineTo(5, 13);
                            g.lineTo(13, 3);
                            g.stroke();
                        }
                    }
                }
                Text {
                    text: parent.modelData.name
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 13
                    font.bold: true
                }
                Text { text: parent.modelData.level; color: "#e0b040"; font.pixelSize: 12 }
            }
        }
    }
}
