// Grows and fades a panel in each time it becomes visible.
import QtQuick

ParallelAnimation {
    id: growIn

    required property Item target

    running: target.visible

    NumberAnimation { target: growIn.target; property: "scale"; from: 0.6; to: 1; duration: 400; easing.type: Easing.OutQuad }
    NumberAnimation { target: growIn.target; property: "opacity"; from: 0; to: 1; duration: 400 }
}
