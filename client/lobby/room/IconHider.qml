// Hides a screen's chat button, its unread marks and their holder each time it is shown.
import QtQuick

Item {
    property list<Item> targets

    function hideTargets() {
        for (let i = 0; i < targets.length; ++i)
            targets[i].visible = false
    }

    onVisibleChanged: if (visible) hideTargets()
    Component.onCompleted: if (visible) hideTargets()
}
