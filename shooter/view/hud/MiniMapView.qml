// The minimap's picture, north up: the level's solid boxes drawn once from above (the taller the lighter), laid as the
// stage frames it (following the player, or the whole level), the player's arrow turned with his heading, the icons
// that the team rules show (those outside the map waiting at its border, smaller), the objectives' rings, and the
// compass bar along the top. A tap on an objective's icon names it.
import QtQuick
import Pelmix.Shooter

Item {
    id: mini

    required property ShooterStage stage
    readonly property var level: stage.minimap.level || ({})
    readonly property var now: stage.minimap.frame || ({})
    readonly property real scale_: mini.now.scale || 1
    // What a tapped icon says, for a moment.
    property string info: ""

    function mapX(x) { return (x - (mini.level.minX || 0)) * mini.scale_; }
    function mapY(z) { return ((mini.level.maxZ || 0) - z) * mini.scale_; }

    clip: true
    // The map under the compass bar, the icons placed on it.
    Item {
        id: field
        y: compass.height
        width: parent.width
        height: parent.height - compass.height
        clip: true
        onWidthChanged: mini.stage.minimap.size = Qt.size(width, height)
        onHeightChanged: mini.stage.minimap.size = Qt.size(width, height)
        Component.onCompleted: mini.stage.minimap.size = Qt.size(width, height)
        Item {
            id: map
            objectName: "minimapMap"
            x: field.width / 2 - mini.mapX(mini.now.centreX || 0)
            y: field.height / 2 - mini.mapY(mini.now.centreZ || 0)
            width: ((mini.level.maxX || 0) - (mini.level.minX || 0)) * mini.scale_
            height: ((mini.level.maxZ || 0) - (mini.level.minZ || 0)) * mini.scale_

            Rectangle {
                anchors.fill: parent
                color: "#3a4450"
                border.color: "#5a6672"
            }
            Canvas {
                id: picture
                anchors.fill: parent
                property var boxes: mini.level.boxes || []
                onBoxesChanged: requestPaint()
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()
                onPaint: {
                    const g = getContext("2d");
                    g.reset();
                    for (let i = 0; i < boxes.length; ++i) {
                        const box = boxes[i];
                        const shade = Math.min(1, 0.35 + box.top / 12);
                        g.save();
                        g.translate(mini.mapX(box.x), mini.mapY(box.z));
                        g.rotate(box.yaw * Math.PI / 180);
                        g.fillStyle = Qt.rgba(0.55 * shade + 0.2, 0.6 * shade + 0.2, 0.65 * shade + 0.2, 1);
                        g.fillRect(-box.w * mini.scale_ / 2, -box.d * mini.scale_ / 2, box.w * mini.scale_,
                                   box.d * mini.scale_);
                        g.restore();
                    }
                }
            }
        }
        // The objectives' rings, under every icon.
        Repeater {
            model: mini.now.icons || []
            delegate: Rectangle {
                required property var modelData
                visible: !!modelData.circle
                x: modelData.x - width / 2
                y: modelData.y - height / 2
                width: 2 * (modelData.circle || 0)
                height: width
                radius: width / 2
                color: modelData.circleColor || "transparent"
                border.color: Qt.lighter(color, 1.6)
                border.width: 1
            }
        }
        // A team-mate's round mark, an enemy's diamond, an objective's lettered badge, and a fallen bot's cross while it
        // goes; at the border each is smaller and ringed in white.
        Repeater {
            model: mini.now.icons || []
            delegate: Item {
                id: icon
                required property var modelData
                readonly property string shape: modelData.icon || "mate"
                readonly property bool mark: shape !== "mate" && shape !== "enemy" && shape !== "death"
                x: modelData.x - width / 2
                y: modelData.y - height / 2
                width: modelData.size || 9
                height: width
                Rectangle {
                    visible: icon.shape !== "death"
                    anchors.centerIn: parent
                    width: icon.shape === "enemy" ? parent.width * 0.78 : parent.width
                    height: width
                    radius: icon.shape === "enemy" ? 1 : icon.mark ? 3 : width / 2
                    rotation: icon.shape === "enemy" ? 45 : 0
                    color: icon.modelData.color
                    border.color: icon.modelData.border ? "#f0f4f8" : "#141a20"
                }
                Text {
                    visible: icon.mark
                    anchors.centerIn: parent
                    text: icon.shape
                    color: "#141a20"
                    font.pixelSize: parent.width * 0.75
                    font.bold: true
                }
                Text {
                    visible: icon.shape === "death"
                    anchors.centerIn: parent
                    text: "✕"
                    color: icon.modelData.color
                    font.pixelSize: parent.width * 1.2
                    font.bold: true
                    style: Text.Outline
                    styleColor: "#141a20"
                }
                MouseArea {
                    enabled: !!icon.modelData.info
                    anchors.fill: parent
                    anchors.margins: -6
                    onClicked: {
                        mini.info = icon.modelData.info;
                        infoTimer.restart();
                    }
                }
            }
        }
        // The player: an arrow where he stands, the centre of a local map.
        Canvas {
            objectName: "minimapPlayer"
            x: (mini.now.playerX !== undefined ? mini.now.playerX : field.width / 2) - width / 2
            y: (mini.now.playerY !== undefined ? mini.now.playerY : field.height / 2) - height / 2
            width: 14
            height: 14
            rotation: mini.now.heading || 0
            onPaint: {
                const g = getContext("2d");
                g.fillStyle = "#e0b040";
                g.strokeStyle = "#141a20";
                g.beginPath();
                g.moveTo(7, 0);
                g.lineTo(13, 13);
                g.lineTo(7, 10);
                g.lineTo(1, 13);
                g.closePath();
                g.fill();
                g.stroke();
            }
        }
    }
    // The compass: the quarters and the degrees between them around the heading, the heading under the notch.
    Rectangle {
        id: compass
        objectName: "compass"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        height: 13
        color: "#aa141a20"
        clip: true
        Repeater {
            model: mini.now.compass || []
            delegate: Item {
                required property var modelData
                x: compass.width / 2 + modelData.place * (compass.width / 2 - 8) - width / 2
                width: 22
                height: compass.height
                Text {
                    anchors.centerIn: parent
                    // The quarters and the points between them by name, the other degrees as dots.
                    text: isNaN(Number(parent.modelData.label)) ? parent.modelData.label : "·"
                    color: parent.modelData.label === "N" ? "#ff7060" : "#e8eef4"
                    font.pixelSize: parent.modelData.quarter ? 10 : 8
                    font.bold: parent.modelData.quarter
                }
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: 8
            height: 2
            color: "#e0b040"
        }
    }
    // A tapped objective's name.
    Rectangle {
        visible: mini.info.length > 0
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 3
        width: infoText.implicitWidth + 10
        height: infoText.implicitHeight + 4
        radius: 3
        color: "#cc141a20"
        Text {
            id: infoText
            anchors.centerIn: parent
            text: mini.info
            color: "#f0f4f8"
            font.pixelSize: 9
        }
    }
    Timer {
        id: infoTimer
        interval: 2000
        onTriggered: mini.info = ""
    }
}
