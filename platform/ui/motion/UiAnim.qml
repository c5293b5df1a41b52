// The standard durations of the interface's tweens, in seconds, and their curves.
pragma Singleton
import QtQuick

QtObject {
    readonly property real fast: 0.18
    readonly property real normal: 0.26
    readonly property real slow: 0.34

    readonly property int easeOutCubic: Easing.OutCubic
    readonly property int easeInOutCubic: Easing.InOutCubic
    readonly property int easeOutBack: Easing.OutBack
    // Gentler than the usual back curve: it peaks at about 1.06.
    readonly property real overshoot: 1.3
}
