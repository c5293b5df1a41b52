// The developer's room simulator: a match server from the master, then the shooter as the match's admin or as a
// player, without an app room.
import QtQuick
import Pelmix.Ui
import Pelmix.ShooterRoom

Page {
    id: page

    required property ZORVRoomSimulator presenter

    title: "ZORV Bridge — Room Simulator (DEV)"
    onBack: presenter.Hide()

    component Field: Row {
        id: field
        required property string label
        required property string key
        width: parent.width
        spacing: 8
        Label { width: 90; height: 44; text: field.label; size: Theme.small; color: Theme.muted }
        TextField {
            objectName: field.key
            width: field.width - 98
            text: page.presenter[field.key]
            onTextChanged: page.presenter[field.key] = text
        }
    }

    ScrollColumn {
        anchors.fill: parent
        padding: 12
        spacing: 8

        Label { text: "Master server:"; bold: true }
        Field { label: "Master URL"; key: "masterUrl" }
        Field { label: "Region"; key: "region" }
        Button {
            objectName: "allocateCreate"
            width: parent.width
            enabled: !page.presenter.busy
            kind: Button.Secondary
            text: "🔗  Allocate from master (CREATE — admin)"
            onClicked: page.presenter.Allocate("create")
        }
        Button {
            objectName: "allocateJoin"
            width: parent.width
            enabled: !page.presenter.busy
            kind: Button.Secondary
            text: "🔗  Allocate from master (JOIN — player)"
            onClicked: page.presenter.Allocate("join")
        }
        Label { text: "Dedicated game server (host:port):"; bold: true }
        Field { label: "Host"; key: "host" }
        Field { label: "Port"; key: "port" }
        Field { label: "Room Id"; key: "roomId" }
        Label { text: "This device / roster:"; bold: true }
        Field { label: "My User Id"; key: "myUserId" }
        Field { label: "Admin User Id"; key: "adminUserId" }
        Field { label: "Team1 (csv)"; key: "team1Csv" }
        Field { label: "Team2 (csv)"; key: "team2Csv" }
        Button {
            objectName: "startAdmin"
            width: parent.width
            enabled: !page.presenter.busy
            text: "▶  Start as ADMIN  (StartGame)"
            onClicked: page.presenter.StartAsAdmin()
        }
        Button {
            objectName: "joinPlayer"
            width: parent.width
            enabled: !page.presenter.busy
            kind: Button.Accent
            text: "＋  Join as PLAYER  (EnterMatchAsPlayer)"
            onClicked: page.presenter.JoinAsPlayer()
        }
        Label { text: "Status:"; bold: true }
        Label { objectName: "status"; width: parent.width; text: page.presenter.status; wrap: true; color: Theme.turquoise }
    }
}
