// Inside a TapArea: reports a second click that comes soon after the first. Both still count as clicks.
import QtQuick

Item {
    id: listener

    property MouseArea button: parent as MouseArea
    property real doubleClickDuration: 0.4
    signal doubleClick

    Timer { id: waiting; interval: listener.doubleClickDuration * 1000 }
    Connections {
        target: listener.button

        function onClicked() {
            waiting.running = !waiting.running
            if (!waiting.running)
                listener.doubleClick()
        }
    }
}
