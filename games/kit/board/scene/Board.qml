// A board as its BoardScene describes it. Pieces are drawn by `piece`, a component that gets `kind` and `size`;
// a tap or a drag is handed to the scene, which answers in squares and pieces. A table may colour the squares and
// lay `mark`, a component that gets each square's `key` and `dark`, on every square beneath the pieces.
import QtQuick
import Pelmix.Ui
import Pelmix.Board

Item {
    id: board

    required property BoardScene scene
    property Component piece: Label { property string kind; property real size; text: kind; centered: true }
    property Component mark: null
    property color lightColor: Theme.squareLight
    property color darkColor: Theme.squareDark
    property color hintColor: Theme.alpha(Theme.ground, 0.35)

    // The board is drawn as the world lies, not mirrored.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    onWidthChanged: scene.Resize(width, height)
    onHeightChanged: scene.Resize(width, height)
    Component.onCompleted: scene.Resize(width, height)

    Repeater {
        model: board.scene.squares

        Rectangle {
            required property string key
            required property real centreX
            required property real centreY
            required property bool dark
            objectName: "square:" + key
            width: board.scene.squareSize
            height: width
            x: centreX - width / 2
            y: centreY - height / 2
            color: dark ? board.darkColor : board.lightColor

            Loader {
                anchors.fill: parent
                active: board.mark !== null
                sourceComponent: board.mark
                onLoaded: {
                    item.key = Qt.binding(() => parent.key)
                    item.dark = Qt.binding(() => parent.dark)
                    item.anchors.fill = this
                }
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: mouse => board.scene.TapAt(mouse.x, mouse.y)
    }
    Repeater {
        model: board.scene.hints

        Rectangle {
            required property string key
            required property real centreX
            required property real centreY
            required property bool taken
            objectName: "hint:" + key
            // A ring round a piece that may be taken, a dot on an empty square.
            width: board.scene.squareSize * (taken ? 0.92 : 0.32)
            height: width
            radius: width / 2
            x: centreX - width / 2
            y: centreY - height / 2
            color: taken ? "transparent" : board.hintColor
            border { width: taken ? board.scene.squareSize * 0.08 : 0; color: board.hintColor }
        }
    }
    Repeater {
        model: board.scene.pieces

        Item {
            id: placed

            required property string pieceId
            required property string kind
            required property real centreX
            required property real centreY
            required property bool held
            objectName: "piece:" + pieceId
            width: board.scene.squareSize
            height: width
            x: centreX - width / 2
            y: centreY - height / 2
            z: held ? 2 : 1
            scale: held ? 1.15 : 1

            Loader {
                anchors.fill: parent
                sourceComponent: board.piece
                onLoaded: {
                    item.kind = Qt.binding(() => placed.kind)
                    item.size = Qt.binding(() => placed.width)
                    item.anchors.fill = this
                }
            }
            MouseArea {
                property point pressedAt
                property bool dragging: false

                anchors.fill: parent
                preventStealing: true
                onPressed: mouse => { pressedAt = Qt.point(mouse.x, mouse.y); dragging = false }
                onPositionChanged: mouse => {
                    const at = mapToItem(board, mouse.x, mouse.y)
                    if (!dragging && Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) < 8)
                        return
                    dragging = true
                    board.scene.DragTo(placed.pieceId, at.x, at.y)
                }
                onReleased: mouse => {
                    const at = mapToItem(board, mouse.x, mouse.y)
                    if (dragging)
                        board.scene.DropAt(placed.pieceId, at.x, at.y)
                    else
                        board.scene.TapAt(at.x, at.y)
                    dragging = false
                }
            }
        }
    }
    Row {
        objectName: "dice"
        anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.verticalCenter }
        spacing: board.scene.squareSize * 0.2

        Repeater {
            model: board.scene.dice

            DieFace {
                required property var modelData
                size: board.scene.squareSize * 0.9
                face: modelData.face
                rolling: modelData.rolling
            }
        }
    }
}
