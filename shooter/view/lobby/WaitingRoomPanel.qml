// The waiting room before a room's match: the room with its map, its members by team with their levels and ready
// marks, the team buttons where the room lets its members choose, ready, the host's start and the way out.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.LobbyScreens

Rectangle {
    id: panel

    required property ShooterWaitingRoomPanel presenter

    // The lobby's Back key leaves the room.
    function back() { panel.presenter.back() }

    anchors.fill: parent
    color: Theme.ground
    TapArea { anchors.fill: parent }

    // The room: its map's plan beside its name, map, mode and goal.
    Plate {
        id: roomInfo
        objectName: "roomInfo"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.margin }
        height: 108
        colors: [Theme.card, Theme.sunken]

        Rectangle {
            id: mapPlan
            anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 10 }
            width: 112
            height: parent.height - 20
            radius: 10
            color: "#3a4450"
            clip: true
            ZorvLevelPlan {
                objectName: "mapPlan"
                anchors { fill: parent; margins: 1 }
                crop: false
                pixelScale: Stage.pixelScale
                folder: panel.presenter.contentFolder
                scene: panel.presenter.scene
            }
        }
        Column {
            anchors { verticalCenter: parent.verticalCenter; right: parent.right; left: mapPlan.right; margins: 12 }
            spacing: 4
            Label {
                objectName: "roomName"
                width: parent.width
                text: panel.presenter.roomName
                size: Theme.title
                bold: true
                elide: Text.ElideRight
            }
            Label {
                width: parent.width
                text: panel.presenter.mapName + " · " + panel.presenter.modeName
                color: Theme.muted
                elide: Text.ElideRight
            }
            Label {
                width: parent.width
                text: panel.presenter.goalText
                color: Theme.muted
                elide: Text.ElideRight
            }
        }
    }

    // How many are in, and how many of them are ready.
    Row {
        id: counts
        anchors { top: roomInfo.bottom; right: parent.right; margins: Theme.margin; topMargin: Theme.gap }
        spacing: 16
        Row {
            spacing: 6
            Icon { name: "account-multiple"; color: Theme.turquoise; size: 20 }
            Label { objectName: "countText"; text: panel.presenter.countText; digits: true; bold: true; color: Theme.turquoise }
        }
        Row {
            spacing: 6
            Icon { name: "check-circle"; color: Theme.gold; size: 20 }
            Label { objectName: "readyText"; text: panel.presenter.readyText; digits: true; bold: true; color: Theme.gold }
        }
    }
    Label {
        anchors { verticalCenter: counts.verticalCenter; left: parent.left; leftMargin: Theme.margin }
        text: "اتاق انتظار"
        bold: true
    }

    // The members, the first team's before the second's.
    Flickable {
        id: list
        anchors { top: counts.bottom; bottom: buttons.top; left: parent.left; right: parent.right; margins: Theme.margin }
        contentHeight: rows.implicitHeight
        clip: true

        Column {
            id: rows
            objectName: "players"
            width: parent.width
            spacing: 6
            Repeater {
                model: panel.presenter.players
                delegate: Plate {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "player" + index
                    width: rows.width
                    height: 52
                    radius: 12
                    colors: row.modelData.local ? [Theme.raised, Theme.card] : [Theme.card, Theme.sunken]

                    // The member's side, in its colour.
                    Rectangle {
                        anchors { top: parent.top; bottom: parent.bottom; right: parent.right; margins: 8 }
                        width: 5
                        radius: 2
                        color: row.modelData.team === 1 ? panel.presenter.teamColors[0]
                             : row.modelData.team === 2 ? panel.presenter.teamColors[1] : Theme.muted
                    }
                    Rectangle {
                        id: level
                        objectName: "level"
                        anchors { verticalCenter: parent.verticalCenter; right: parent.right; rightMargin: 22 }
                        visible: row.modelData.level > 0
                        width: 28
                        height: 28
                        radius: 7
                        color: Theme.gold
                        Text {
                            anchors.centerIn: parent
                            text: row.modelData.level
                            color: Theme.inkOnGold
                            font.pixelSize: 13
                            font.bold: true
                        }
                    }
                    Column {
                        anchors { verticalCenter: parent.verticalCenter; right: level.visible ? level.left : parent.right; left: marks.right; rightMargin: level.visible ? 10 : 22; leftMargin: 8 }
                        Label {
                            objectName: "name"
                            width: parent.width
                            text: (row.modelData.role !== "" ? row.modelData.role + " " : "") + row.modelData.name
                            bold: true
                            elide: Text.ElideRight
                        }
                        Label {
                            width: parent.width
                            text: row.modelData.team === 1 ? panel.presenter.teamNames[0]
                                : row.modelData.team === 2 ? panel.presenter.teamNames[1] : "بدون تیم"
                            color: Theme.muted
                            size: Theme.small
                            elide: Text.ElideRight
                        }
                    }
                    // The host's crown and the ready mark, at the far edge.
                    Row {
                        id: marks
                        anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 12 }
                        spacing: 6
                        // Level with the add-friend button beside them, which is taller.
                        Icon { objectName: "host"; anchors.verticalCenter: parent.verticalCenter; visible: row.modelData.host; name: "crown"; color: Theme.gold; size: 22 }
                        Icon {
                            objectName: row.modelData.ready ? "ready" : "waiting"
                            anchors.verticalCenter: parent.verticalCenter
                            name: row.modelData.ready ? "check-circle" : "timer-sand"
                            color: row.modelData.ready ? Theme.turquoise : Theme.muted
                            size: 22
                        }
                        // Another player, not yet a friend: he joins the account's friends, and the row says so.
                        IconButton {
                            objectName: "addFriend"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.modelData.addFriend === true
                            icon: "account-plus"
                            onClicked: panel.presenter.addFriend(row.modelData.userId)
                        }
                        Label {
                            objectName: "friendAsked"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.modelData.friendAsked === true
                            text: "به دوستان افزوده شد"
                            color: Theme.muted
                            size: Theme.small
                        }
                    }
                }
            }
        }
    }

    // The team buttons where members choose, then ready, the host's start and the way out.
    Column {
        id: buttons
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
        spacing: Theme.gap

        Label {
            objectName: "sidesWaiting"
            width: parent.width
            visible: !panel.presenter.sidesReady
            text: "برای شروع، هر تیم دست‌کم یک بازیکن می‌خواهد"
            color: Theme.gold
            centered: true
            wrap: true
        }
        Row {
            visible: panel.presenter.teamChoice
            width: parent.width
            spacing: Theme.gap
            Repeater {
                model: 2
                delegate: Button {
                    required property int index
                    objectName: "team" + (index + 1)
                    width: (buttons.width - Theme.gap) / 2
                    kind: panel.presenter.localTeam === index + 1 ? Button.Primary : Button.Secondary
                    text: panel.presenter.teamNames[index]
                    onClicked: panel.presenter.joinTeam(index + 1)
                }
            }
        }
        Row {
            width: parent.width
            spacing: Theme.gap
            Button {
                objectName: "leave"
                width: Theme.touch + 16
                kind: Button.Secondary
                icon: "exit-to-app"
                onClicked: panel.presenter.leave()
            }
            Button {
                objectName: "ready"
                width: (parent.width - Theme.touch - 16 - Theme.gap * (panel.presenter.isHost ? 2 : 1)) / (panel.presenter.isHost ? 2 : 1)
                kind: panel.presenter.localReady ? Button.Secondary : Button.Primary
                icon: panel.presenter.localReady ? "close-circle-outline" : "check-circle"
                text: panel.presenter.localReady ? "آماده نیستم" : "آماده‌ام"
                onClicked: panel.presenter.ready()
            }
            Button {
                objectName: "start"
                visible: panel.presenter.isHost
                enabled: panel.presenter.sidesReady
                width: (parent.width - Theme.touch - 16 - 2 * Theme.gap) / 2
                icon: "play"
                text: "شروع مسابقه"
                onClicked: panel.presenter.start()
            }
        }
    }

    // The move to the map: the room is on its way, out of the player's hands.
    Rectangle {
        objectName: "loadingScreen"
        anchors.fill: parent
        visible: panel.presenter.loading
        color: Theme.scrim
        TapArea { anchors.fill: parent }
        Plate {
            anchors.centerIn: parent
            width: 240
            height: loadingColumn.implicitHeight + 2 * Theme.margin
            colors: [Theme.raised, Theme.card]
            Column {
                id: loadingColumn
                anchors.centerIn: parent
                spacing: Theme.gap
                Spinner { anchors.horizontalCenter: parent.horizontalCenter }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "در حال رفتن به نقشه…"; bold: true }
            }
        }
    }
}
