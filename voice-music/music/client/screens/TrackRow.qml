// One track of the playlist, or one that is only in the user's library.
import QtQuick
import Pelmix.Ui

TapArea {
    id: row

    required property string title
    required property string artist
    required property bool current
    required property bool libraryOnly
    property bool removable: true

    signal removed

    height: 54

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: row.current ? Theme.alpha(Theme.gold, 0.18) : Theme.alpha(Theme.raised, row.pressed ? 1 : row.libraryOnly ? 0.3 : 0.7)
    }
    Icon {
        id: mark

        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        name: row.current ? "music-circle" : row.libraryOnly ? "playlist-plus" : "music-note"
        color: row.current ? Theme.gold : Theme.muted
    }
    Column {
        anchors { left: mark.right; leftMargin: 12; right: remove.left; verticalCenter: parent.verticalCenter }
        spacing: -3
        opacity: row.libraryOnly ? 0.62 : 1

        Label { width: parent.width; text: row.title; bold: row.current; color: row.current ? Theme.gold : Theme.text }
        Label { width: parent.width; visible: text !== ""; text: row.libraryOnly ? "از آهنگ‌های قبلی شما" : row.artist; size: Theme.caption; color: Theme.muted }
    }
    IconButton {
        id: remove

        objectName: "Del"
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        visible: row.removable
        icon: "close"
        size: 32
        color: Theme.danger
        onClicked: row.removed()
    }
}
