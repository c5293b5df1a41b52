// The music of a room: volume, playlist and the way to add a track.
import QtQuick
import Pelmix.Ui
import Pelmix.Music

Sheet {
    id: sheet

    required property RoomMusicPlaylistPopup presenter

    open: presenter.active
    title: "موسیقی اتاق"
    onDismissed: presenter.Hide()

    Row {
        id: volumeRow

        IconButton {
            id: mute

            objectName: "Vol"
            icon: sheet.presenter.volume > 0.001 ? "volume-high" : "volume-off"
            color: sheet.presenter.volume > 0.001 ? Theme.gold : Theme.muted
            onClicked: sheet.presenter.ToggleMute()
        }
        Slider { objectName: "VolSlider"; width: volumeRow.parent.width - mute.width; value: sheet.presenter.volume; step: 0.02; onMoved: value => sheet.presenter.OnVolumeChanged(value) }
    }
    List {
        id: tracks

        objectName: "AllList"
        width: parent.width
        height: Math.max(120, Math.min(380, sheet.maxContentHeight - volumeRow.height - sheet.spacing))
        padding: 0
        spacing: 6
        model: sheet.presenter.tracks
        emptyIcon: "music-note"
        emptyText: sheet.presenter.upload.active ? "" : "هنوز آهنگی اضافه نشده"
        header: Item {
            width: tracks.rowWidth
            height: sheet.presenter.upload.active ? 60 : 0
            visible: height > 0

            TrackRow { objectName: "GhostRow"; width: parent.width; enabled: false; opacity: 0.55; title: sheet.presenter.upload.name; artist: ""; current: false; libraryOnly: false; removable: false }
            UploadBar { x: Theme.radius; y: 51; width: parent.width - 2 * x; height: 3; upload: sheet.presenter.upload }
        }
        delegate: TrackRow {
            required property string trackId

            objectName: "track:" + title
            width: ListView.view.rowWidth
            removable: libraryOnly || sheet.presenter.canCommand
            onClicked: sheet.presenter.OnRowTapped(trackId)
            onRemoved: sheet.presenter.OnRowRemoved(trackId)
        }
    }

    footer: [
        UploadCard { width: parent.width; presenter: sheet.presenter },
        Label { id: status; objectName: "Status"; width: parent.width; visible: text !== ""; text: sheet.presenter.status; centered: true; wrap: true; size: Theme.small; color: Theme.muted },
        Button {
            objectName: "Add"
            width: parent.width
            text: "افزودن آهنگ از گوشی"
            icon: "plus"
            enabled: !sheet.presenter.upload.active
            opacity: enabled && !sheet.presenter.blocked ? 1 : 0.45
            onClicked: sheet.presenter.OnAddTapped()

            SequentialAnimation {
                id: flash

                loops: 2

                ColorAnimation { target: status; property: "color"; to: Theme.gold; duration: 140 }
                ColorAnimation { target: status; property: "color"; to: Theme.muted; duration: 100 }
            }
            Connections { target: sheet.presenter; function onFlashStatus() { flash.restart() } }
        }
    ]
}
