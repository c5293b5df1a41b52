// The settings before the first turn: every player's team, archer and readiness, and the host's choices of map, turn
// time, health, healing shots and walking. The host starts the battle; the others say they are ready.
import QtQuick
import Pelmix.Ui
import Pelmix.Arrowfell

Plate {
    id: panel

    required property ArrowfellTable presenter
    readonly property var characterNames: ["کماندار سبک", "کماندار بلند", "شکارچی", "تیرانداز"]

    colors: [Theme.card, Theme.card]

    Row {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 12
        layoutDirection: Qt.RightToLeft

        // The players.
        Column {
            width: (parent.width - 12) * 0.48
            spacing: 6
            Label { width: parent.width; text: "بازیکن‌ها"; bold: true }
            Repeater {
                model: panel.presenter.rows
                Plate {
                    id: row
                    required property int index
                    required property string userId
                    required property string name
                    required property string teamColour
                    required property int team
                    required property int character
                    required property bool ready
                    required property bool host
                    required property bool me
                    objectName: "setupRow:" + index
                    width: parent.width
                    height: 40
                    colors: row.me ? [Theme.raised, Theme.raised] : [Theme.sunken, Theme.sunken]

                    TapArea {
                        id: teamChip
                        objectName: "team:" + row.index
                        anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                        width: 44
                        height: 32
                        enabled: panel.presenter.isHost
                        onClicked: panel.presenter.ChangeTeam(row.index)
                        Plate { anchors.fill: parent; radius: 8; colors: [row.teamColour, row.teamColour] }
                        Label { anchors.centerIn: parent; text: "گروه " + (row.team + 1); size: Theme.caption; digits: true }
                    }
                    Label {
                        anchors { right: teamChip.left; rightMargin: 8; left: state.right; leftMargin: 4; verticalCenter: parent.verticalCenter }
                        text: row.name + (row.host ? " (میزبان)" : "")
                        size: Theme.small
                        elide: Text.ElideLeft
                    }
                    Row {
                        id: state
                        anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                        spacing: 4
                        Label { anchors.verticalCenter: parent.verticalCenter; text: row.ready ? "آماده" : "منتظر"; size: Theme.caption; color: row.ready ? Theme.success : Theme.muted }
                        IconButton {
                            objectName: "remove:" + row.index
                            visible: panel.presenter.isHost && !row.host && panel.presenter.rows.count > 2
                            size: 28
                            icon: "close"
                            onClicked: panel.presenter.DeleteCharacter(row.index)
                        }
                    }
                }
            }
        }

        // The choices.
        Column {
            width: (parent.width - 12) * 0.52
            spacing: 2

            Row {
                spacing: 4
                layoutDirection: Qt.RightToLeft
                Label { width: 70; anchors.verticalCenter: parent.verticalCenter; text: "نقشه"; size: Theme.small }
                IconButton { objectName: "mapNext"; size: 32; icon: "chevron-right"; enabled: panel.presenter.isHost; onClicked: panel.presenter.ChangeMap(1) }
                Label { width: 100; anchors.verticalCenter: parent.verticalCenter; objectName: "mapName"; text: panel.presenter.mapName; centered: true; bold: true }
                IconButton { objectName: "mapBack"; size: 32; icon: "chevron-left"; enabled: panel.presenter.isHost; onClicked: panel.presenter.ChangeMap(-1) }
            }
            Repeater {
                model: [
                    { key: "time", title: "زمان هر نوبت", from: 10, to: 40, value: panel.presenter.gameTime, unit: " ثانیه" },
                    { key: "health", title: "جان هر بازیکن", from: 50, to: 300, value: panel.presenter.startHealth, unit: "" },
                    { key: "ampol", title: "تیر شفا", from: 0, to: 3, value: panel.presenter.ampolSetting, unit: "" }
                ]
                Row {
                    id: setting
                    required property var modelData
                    height: 36
                    spacing: 6
                    layoutDirection: Qt.RightToLeft
                    Label { width: 90; anchors.verticalCenter: parent.verticalCenter; text: setting.modelData.title; size: Theme.small }
                    Slider {
                        objectName: "slider:" + setting.modelData.key
                        width: 130
                        anchors.verticalCenter: parent.verticalCenter
                        enabled: panel.presenter.isHost
                        from: setting.modelData.from
                        to: setting.modelData.to
                        step: 1
                        value: setting.modelData.value
                        onMoved: value => {
                            if (setting.modelData.key === "time") panel.presenter.SetGameTime(Math.round(value))
                            else if (setting.modelData.key === "health") panel.presenter.SetStartHealth(Math.round(value))
                            else panel.presenter.SetAmpolSetting(Math.round(value))
                        }
                    }
                    Label { width: 60; anchors.verticalCenter: parent.verticalCenter; text: setting.modelData.value + setting.modelData.unit; size: Theme.small; digits: true }
                }
            }
            Switch {
                objectName: "canMove"
                width: parent.width
                height: 40
                text: "راه رفتن آزاد است"
                checked: panel.presenter.canMove
                enabled: panel.presenter.isHost
                onToggled: panel.presenter.ToggleCanMove()
            }
            Row {
                spacing: 4
                layoutDirection: Qt.RightToLeft
                Label { width: 70; anchors.verticalCenter: parent.verticalCenter; text: "کماندار"; size: Theme.small }
                IconButton { objectName: "characterNext"; size: 32; icon: "chevron-right"; onClicked: panel.presenter.ChangeCharacter(1) }
                Item {
                    width: 100
                    height: 48
                    Archer {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        unit: 18
                        faceDir: 1
                        teamColour: "#3b82f6"
                        character: panel.presenter.browsed
                        dead: false
                        walking: false
                        healing: false
                        bowAngle: 20
                        aiming: false
                    }
                }
                IconButton { objectName: "characterBack"; size: 32; icon: "chevron-left"; onClicked: panel.presenter.ChangeCharacter(-1) }
                Label { anchors.verticalCenter: parent.verticalCenter; text: panel.characterNames[panel.presenter.browsed]; size: Theme.caption; color: Theme.muted }
            }
            Button {
                objectName: panel.presenter.isHost ? "start" : "ready"
                anchors.horizontalCenter: parent.horizontalCenter
                compact: true
                kind: panel.presenter.isHost || !panel.presenter.ready ? Button.Primary : Button.Secondary
                visible: !panel.presenter.isSpectator
                enabled: !panel.presenter.isHost || panel.presenter.allReady
                text: panel.presenter.isHost ? "شروع بازی" : panel.presenter.ready ? "آماده نیستم" : "آماده‌ام"
                onClicked: panel.presenter.isHost ? panel.presenter.HostStart() : panel.presenter.ChangeReday()
            }
            Label {
                objectName: "setupCountdown"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: text !== ""
                text: panel.presenter.setupCountdown
                digits: true
                size: Theme.caption
                color: Theme.muted
            }
            Tag { anchors.horizontalCenter: parent.horizontalCenter; visible: panel.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
        }
    }
}
