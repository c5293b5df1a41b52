// The team-mates' name plates, players' and bots', placed on the screen from their heads in the match's view: the name
// raised by the distance while near, over the health bar where the game shows it (a pixel a health point on a bar of a
// hundred), a small mark when far; the farthest first, the nearest on top. Names are drawn as plain text, in the
// plates' style.
import QtQuick
import QtQuick3D
import Pelmix.Shooter

Item {
    id: plates

    required property ShooterStage stage
    required property View3D view
    required property Camera eye
    // The HUD's lines that a plate must not cross (the kill feed): a plate that would is left out while it would.
    property Item avoid: null
    readonly property rect avoided: avoid && avoid.visible && avoid.height > 0
        ? (avoid.x, avoid.y, avoid.width, avoid.height, avoid.mapToItem(plates, 0, 0, avoid.width, avoid.height))
        : Qt.rect(0, 0, 0, 0)
    // The HUD's panels that an icon held at the screen's edge keeps clear of, besides the kill feed (the health and
    // ammo panels along the bottom).
    property var panelsClear: []
    readonly property var clearBoxes: {
        const boxes = [plates.avoided];
        for (const each of plates.panelsClear) {
            if (each && each.visible && each.height > 0)
                boxes.push((each.x, each.y, each.width, each.height,
                            each.mapToItem(plates, 0, 0, each.width, each.height)));
        }
        return boxes;
    }

    Repeater {
        model: plates.stage.hud.widgets.plates || []
        delegate: Item {
            id: plate
            required property var modelData
            // Again whenever the camera moves, as well as the player.
            readonly property vector3d onScreen: plates.stage.cameraPosition, plates.stage.cameraRotation,
                plates.view.mapFrom3DScene(modelData.place)
            x: onScreen.x
            y: onScreen.y - (modelData.raise || 0)
            // The plate's box: its name over its bar, about a hundred pixels wide.
            visible: plates.avoided.width <= 0 || x + 60 < plates.avoided.x || x - 60 > plates.avoided.x + plates.avoided.width
                || y + 4 < plates.avoided.y || y - 40 > plates.avoided.y + plates.avoided.height
            Rectangle {
                visible: plate.modelData.bar === true && !plate.modelData.icon
                x: -50
                // The bar's own raise, measured from the label's.
                y: (plate.modelData.raise || 0) - (plate.modelData.barRaise || 0) - height
                width: 100
                height: plate.modelData.barHeight || 4
                color: plate.modelData.backColor || "#b0141a20"
                Rectangle {
                    width: Math.min(100, plate.modelData.health || 0)
                    height: parent.height
                    color: plate.modelData.barColor || "#6ad46a"
                }
            }
            // On a dark backing, so that a nearer plate, drawn after a farther one, covers it where they meet.
            Rectangle {
                visible: !plate.modelData.icon
                x: -width / 2
                y: -height
                width: label.implicitWidth + 10
                height: label.implicitHeight + 2
                radius: 3
                color: "#b0141a20"
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: plate.modelData.name
                    textFormat: Text.PlainText
                    color: plate.modelData.textColor || "#9cc8ff"
                    font.pixelSize: 15
                    font.bold: true
                }
            }
            Rectangle {
                visible: plate.modelData.icon === true
                x: -width / 2
                y: -height
                width: plate.modelData.iconSize || 10
                height: width
                radius: width / 2
                color: "#6aa8ff"
                border.color: "#202830"
            }
        }
    }

    // Team-mates out of sight: an icon held at the screen's edge, toward where each stands; two held at one spot
    // stand side by side along the edge.
    readonly property var edgePlaced: plates.stage.hud.clampIcons(
        (plates.stage.hud.widgets.edgeIcons || []).map(each => ({x: plates.width / 2 + each.dx * plates.width,
                                                                 y: plates.height / 2 + each.dy * plates.height,
                                                                 size: each.size})),
        plates.width, plates.height, plates.clearBoxes)
    Repeater {
        model: plates.stage.hud.widgets.edgeIcons || []
        delegate: Item {
            id: edge
            required property var modelData
            required property int index
            readonly property point placed: plates.edgePlaced[index] || Qt.point(-width, -height)
            objectName: "edgeIcon:" + modelData.name
            x: placed.x - width / 2
            y: placed.y - height / 2
            width: modelData.size
            height: modelData.size
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "#b0141a20"
                border.color: edge.modelData.textColor || "#9cc8ff"
                border.width: 2
                // The initial of his own name, past a tag such as a bot's "BOT ".
                Text {
                    anchors.centerIn: parent
                    text: ((edge.modelData.name || "?").trim().split(" ").pop() || "?").charAt(0).toUpperCase()
                    textFormat: Text.PlainText
                    color: edge.modelData.textColor || "#9cc8ff"
                    font.pixelSize: parent.width * 0.45
                    font.bold: true
                }
            }
        }
    }
}
