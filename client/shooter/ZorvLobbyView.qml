// The shooter's lobby inside the app: the rooms that the match servers hold, as the master lists them.
import QtQuick
import Pelmix.Ui
import Pelmix.ShooterRoom

Page {
    id: page

    required property ZorvLobbyPage presenter

    title: "لابی تیراندازی"
    subtitle: presenter.status
    onBack: presenter.Hide()

    List {
        objectName: "rooms"
        anchors.fill: parent
        anchors.topMargin: 12
        spacing: 8
        model: page.presenter.rooms
        loading: page.presenter.loading
        emptyIcon: "crosshairs-gps"
        emptyText: "اتاقی باز نیست"
        delegate: Card {
            id: row
            required property string key
            required property string name
            required property string map
            required property string players
            required property string mode
            required property bool full
            objectName: "room:" + key
            width: ListView.view.rowWidth
            height: 72

            Label {
                anchors { top: parent.top; right: parent.right; left: parent.left; margins: 12; leftMargin: 76 }
                text: row.name
                size: Theme.title
                bold: true
            }
            Label {
                anchors { bottom: parent.bottom; right: parent.right; left: parent.left; margins: 12; leftMargin: 76 }
                text: row.map + "  ·  " + row.mode
                color: Theme.muted
            }
            Label {
                objectName: "players"
                anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 12 }
                text: row.full ? "پر" : row.players
                digits: true
                color: row.full ? Theme.danger : Theme.turquoise
                bold: true
            }
        }
    }
}
