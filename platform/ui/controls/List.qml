// A vertical list with its empty and loading states. Delegates take `width: ListView.view.rowWidth`.
import QtQuick
import Pelmix.Ui

ListView {
    id: list

    property bool loading: false
    property alias emptyIcon: empty.icon
    property alias emptyText: empty.text
    property alias emptyDetail: empty.detail
    property real padding: Theme.margin
    readonly property real rowWidth: width - 2 * padding

    leftMargin: padding
    rightMargin: padding
    topMargin: Math.min(padding, 12)
    bottomMargin: padding
    spacing: Theme.gap
    clip: true
    currentIndex: -1
    boundsBehavior: Flickable.StopAtBounds

    add: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.smooth } }
    move: displaced
    displaced: Transition {
        NumberAnimation { property: "y"; duration: Theme.smooth; easing.type: Easing.OutCubic }
        // A row displaced while it fades in would otherwise stay half transparent.
        NumberAnimation { property: "opacity"; to: 1; duration: Theme.smooth }
    }

    EmptyState {
        id: empty
        objectName: "empty"
        parent: list
        anchors.centerIn: parent
        width: list.width - 64
        visible: list.count === 0 && !list.loading
        text: "چیزی برای نمایش نیست"
    }
    Spinner { objectName: "loading"; parent: list; anchors.centerIn: parent; visible: list.count === 0 && list.loading }
    ScrollMark { flickable: list }
}
