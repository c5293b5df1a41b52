// Inside a TapArea: reports once that it has been held. Unlike `held`, the release is still a click.
import QtQuick

Item {
    id: listener

    property MouseArea button: parent as MouseArea
    property real holdDuration: 0.5
    readonly property bool isPointerDown: button !== null && button.pressed
    signal longPress

    onIsPointerDownChanged: holding.running = isPointerDown

    Timer { id: holding; interval: listener.holdDuration * 1000; onTriggered: listener.longPress() }
}
