// Where the app's timed notices stand while this item shows: the band of a screen that covers none of its play, or
// of what the notice asks for. While none shows they stand a little above the middle of the window.
import QtQuick
import Pelmix.Ui

Item {
    id: spot

    Binding {
        target: Stage
        property: "noticeSpot"
        value: spot
        when: spot.visible
        restoreMode: Binding.RestoreValue
    }
    Component.onDestruction: if (Stage.noticeSpot === spot) Stage.noticeSpot = null
}
