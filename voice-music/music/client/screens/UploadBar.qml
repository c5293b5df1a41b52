// How far an upload has come; while that cannot be measured, a light that sweeps to and fro.
import QtQuick
import Pelmix.Ui

ProgressBar {
    id: bar

    required property var upload

    tint: upload.failed ? Theme.danger : upload.done ? Theme.success : Theme.gold
    value: upload.indeterminate ? 0 : upload.failed || upload.done ? 1 : upload.progress

    Behavior on value { enabled: bar.visible; NumberAnimation { duration: Theme.smooth } }

    Rectangle {
        id: shimmer

        property real along: 0

        x: (bar.width - width) * along
        width: bar.width / 4
        height: bar.height
        radius: bar.radius
        color: bar.tint
        visible: bar.upload.indeterminate

        SequentialAnimation on along {
            running: shimmer.visible
            loops: Animation.Infinite

            NumberAnimation { to: 1; duration: 1250 }
            NumberAnimation { to: 0; duration: 1250 }
        }
    }
}
