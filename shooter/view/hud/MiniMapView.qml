// The minimap's picture, north up: the level's solid boxes drawn once from above (the taller the lighter), moved so
// that the player stands at the centre, his arrow turned with his heading, and the icons that the team rules show.
import QtQuick
import Pelmix.Shooter

Item {
    id: mini

    required property ShooterStage stage
    readonly property var level: stage.minimapLevel || ({})
    readonly property var now: stage.minimap || ({})
    // The map shows this many metres across.
    property real span: 50
    readonly property real scale_: width / span

    function mapX(x) { return (x - (mini.level.minX || 0)) * mini.scale_; }
    function mapY(z) { return ((mini.level.maxZ || 0) - z) * mini.scale_; }

    clip: true
    Item {
        id: map
        x: mini.width / 2 - mini.mapX(mini.now.x || 0)
        y: mini.height / 2 - mini.mapY(mini.now.z || 0)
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
        Repeater {
            model: mini.now.icons || []
            // A team-mate's round mark, an enemy's diamond, and a fallen bot's cross while it goes.
            delegate: Item {
                required property var modelData
                readonly property string shape: modelData.icon || "mate"
                x: mini.mapX(modelData.x) - width / 2
                y: mini.mapY(modelData.z) - height / 2
                width: 9
                height: 9
                Rectangle {
                    visible: parent.shape !== "death"
                    anchors.centerIn: parent
                    width: parent.shape === "enemy" ? 7 : 8
                    height: width
                    radius: parent.shape === "enemy" ? 1 : width / 2
                    rotation: parent.shape === "enemy" ? 45 : 0
                    color: parent.modelData.color
                    border.color: "#141a20"
                }
                Text {
                    visible: parent.shape === "death"
                    anchors.centerIn: parent
                    text: "✕"
                    color: parent.modelData.color
                    font.pixelSize: 11
                    font.bold: true
                    style: Text.Outline
                    styleColor: "#141a20"
                }
            }
        }
    }
    // The player: an arrow at the centre.
    Canvas {
        anchors.centerIn: parent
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
