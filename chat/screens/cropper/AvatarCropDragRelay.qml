// Tells of a drag that starts on it, in points counted from the centre of `stage`.
import QtQuick

MouseArea {
    id: relay

    required property Item stage
    signal began(point at)
    signal dragged(point at)
    signal ended

    function stagePoint(mouse): point {
        const at = mapToItem(stage, mouse.x, mouse.y)
        return Qt.point(at.x - stage.width / 2, at.y - stage.height / 2)
    }

    preventStealing: true
    onPressed: mouse => began(stagePoint(mouse))
    onPositionChanged: mouse => dragged(stagePoint(mouse))
    onReleased: ended()
    onCanceled: ended()
}
