// The compact player in the waiting room and the game menu.
import QtQuick
import Pelmix.Ui
import Pelmix.Music

Item {
    id: bar

    required property RoomMusicPlayerUI presenter
    readonly property var upload: presenter.playlist.upload

    implicitHeight: 64

    Card {
        anchors { fill: parent; topMargin: 8; leftMargin: 12; rightMargin: 12 }
        color: Qt.tint(Theme.card, Theme.alpha(Theme.gold, 0.08))
        border.color: Theme.alpha(Theme.gold, 0.3)

        TapArea { anchors.fill: parent; enabled: !bar.presenter.hasTrack; onClicked: bar.presenter.OpenPlaylist() }
        IconButton {
            id: playlist

            objectName: "Playlist"
            anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
            icon: "playlist-play"
            color: Theme.gold
            fill: Theme.alpha(Theme.gold, 0.14)
            onClicked: bar.presenter.OpenPlaylist()
        }
        Column {
            anchors { left: playlist.right; leftMargin: 6; right: controls.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
            spacing: -3

            Label { objectName: "Title"; width: parent.width; text: bar.presenter.title; bold: true; size: 14 }
            Label { width: parent.width; visible: text !== ""; text: bar.presenter.artist; size: Theme.caption; color: Theme.muted }
        }
        Row {
            id: controls

            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            width: visible ? implicitWidth : 0
            visible: bar.presenter.showsControls
            enabled: bar.presenter.canControl
            opacity: enabled ? 1 : 0.35

            // Time runs to the right on a player, also in a mirrored layout.
            IconButton { objectName: "Next"; icon: "skip-next"; onClicked: bar.presenter.Next() }
            IconButton {
                objectName: "PlayPause"
                icon: bar.presenter.playing ? "pause" : "play"
                color: Theme.inkOnGold
                fill: Theme.gold
                onClicked: bar.presenter.TogglePlay()

                SequentialAnimation on scale {
                    running: bar.presenter.playing && controls.visible
                    loops: Animation.Infinite
                    alwaysRunToEnd: true

                    NumberAnimation { to: 1.045; duration: 460; easing.type: Easing.OutSine }
                    NumberAnimation { to: 0.955; duration: 920; easing.type: Easing.InOutSine }
                    NumberAnimation { to: 1; duration: 460; easing.type: Easing.InSine }
                }
            }
            IconButton { objectName: "Prev"; icon: "skip-previous"; onClicked: bar.presenter.Prev() }
        }
        UploadBar {
            objectName: "UploadStrip"
            anchors { top: parent.top; left: parent.left; right: parent.right; leftMargin: Theme.radius; rightMargin: Theme.radius }
            height: 3
            visible: bar.upload.active
            upload: bar.upload
        }
    }
}
