// Shrinks the target while the `area` is held, and lets it spring back.
import QtQuick
import Pelmix.Ui

ScaleAnim {
    required property MouseArea area
    property real pressedScale: 0.96
    readonly property bool down: area !== null && area.pressed

    target: area
    onDownChanged: play(target.scale, down ? pressedScale : 1, UiAnim.fast, down ? UiAnim.easeOutCubic : UiAnim.easeOutBack)
}
