// A handle that drags `dragObject` (by default the item that it fills) without letting it leave `dragArea`, its parent.
import QtQuick

MouseArea {
    property Item dragObject: parent
    property Item dragArea: dragObject.parent
    property bool bringToTopOnDrag: true
    property point originalPointerLocalPos
    property point originalObjectLocalPos

    function clamp(position: real, limit: real): real {
        return position < 0 ? 0 : Math.min(position, limit)
    }

    anchors.fill: parent
    preventStealing: true
    cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
    onPressed: mouse => {
        originalObjectLocalPos = Qt.point(dragObject.x, dragObject.y)
        originalPointerLocalPos = mapToItem(dragArea, mouse.x, mouse.y)
        if (bringToTopOnDrag)
            dragObject.z = 1 + Math.max(...Array.from(dragObject.parent.children, sibling => sibling.z))
    }
    onPositionChanged: mouse => {
        const pointer = mapToItem(dragArea, mouse.x, mouse.y)
        dragObject.x = clamp(originalObjectLocalPos.x + pointer.x - originalPointerLocalPos.x, dragArea.width - dragObject.width)
        dragObject.y = clamp(originalObjectLocalPos.y + pointer.y - originalPointerLocalPos.y, dragArea.height - dragObject.height)
    }
}
