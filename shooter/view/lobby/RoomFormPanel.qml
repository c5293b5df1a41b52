// The room form: the map with its preview, the modes it allows and the mode's options, the name and the password.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.LobbyScreens

Rectangle {
    id: panel

    required property ZorvRoomFormPanel presenter
    readonly property var chosen: presenter.chosen

    anchors.fill: parent
    color: Theme.scrim
    TapArea { anchors.fill: parent; onClicked: panel.presenter.Hide() }

    Plate {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.margin }
        height: Math.min(parent.height - 2 * Theme.margin, form.implicitHeight + 2 * Theme.margin)
        colors: [Theme.card, Theme.sunken]
        TapArea { anchors.fill: parent }

        Flickable {
            anchors { fill: parent; margins: Theme.margin }
            contentHeight: form.implicitHeight
            clip: true

            Column {
                id: form
                width: parent.width
                spacing: 4

                Label { text: "ساخت اتاق"; size: Theme.title; bold: true }
                Plate {
                    objectName: "mapPreview"
                    width: parent.width
                    height: 84
                    radius: 12
                    colors: panel.chosen[0] === 0 ? ["#4a5a3a", "#26301e"] : ["#3a4a5a", "#1e2630"]
                    Icon { anchors { right: parent.right; top: parent.top; margins: 10 } name: "flag"; color: Qt.rgba(1, 1, 1, 0.5) }
                    Text {
                        anchors { left: parent.left; bottom: parent.bottom; margins: 12 }
                        text: panel.presenter.mapName
                        color: "#f4f6fb"
                        font.pixelSize: Theme.title
                        font.bold: true
                    }
                    // The mode's two teams, each in its colour.
                    Row {
                        objectName: "teams"
                        anchors { left: parent.left; top: parent.top; margins: 10 }
                        spacing: 6
                        Repeater {
                            model: panel.presenter.teams
                            delegate: Rectangle {
                                id: teamChip
                                required property var modelData
                                required property int index
                                objectName: "team" + (index + 1)
                                width: teamName.implicitWidth + 20
                                height: 24
                                radius: 12
                                color: Qt.rgba(0, 0, 0, 0.35)
                                border.color: teamChip.modelData.colour
                                border.width: 2
                                Row {
                                    anchors.centerIn: parent
                                    spacing: 5
                                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: teamChip.modelData.colour }
                                    Text {
                                        id: teamName
                                        objectName: "name"
                                        text: teamChip.modelData.name
                                        color: teamChip.modelData.colour
                                        font.pixelSize: Theme.caption
                                        font.bold: true
                                    }
                                }
                            }
                        }
                    }
                }
                TextField {
                    objectName: "roomName"
                    width: parent.width
                    text: panel.presenter.roomName
                    placeholder: "نام اتاق"
                    onEdited: text => panel.presenter.setRoomName(text)
                }
                ChoiceRow {
                    objectName: "map"; width: parent.width; title: "نقشه"
                    choices: panel.presenter.maps; index: panel.chosen[0]
                    onPicked: index => panel.presenter.choose(ZorvRoomFormPanel.MapChoice, index)
                }
                ChoiceRow {
                    objectName: "mode"; width: parent.width; title: "حالت"
                    choices: panel.presenter.modes; index: panel.chosen[1]
                    onPicked: index => panel.presenter.choose(ZorvRoomFormPanel.ModeChoice, index)
                }
                ChoiceRow {
                    objectName: "players"; width: parent.width; title: "بازیکن‌ها"
                    choices: panel.presenter.players; index: panel.chosen[2]
                    onPicked: index => panel.presenter.choose(ZorvRoomFormPanel.PlayersChoice, index)
                }
                ChoiceRow {
                    objectName: "goal"; width: parent.width; title: "هدف"
                    choices: panel.presenter.goals; index: panel.chosen[3]
                    onPicked: index => panel.presenter.choose(ZorvRoomFormPanel.GoalChoice, index)
                }
                ChoiceRow {
                    objectName: "time"; width: parent.width; title: "زمان"
                    choices: panel.presenter.times; index: panel.chosen[4]
                    onPicked: index => panel.presenter.choose(ZorvRoomFormPanel.TimeChoice, index)
                }
                ChoiceRow {
                    objectName: "ping"; width: parent.width; title: "سقف پینگ"
                    choices: panel.presenter.pings; index: panel.chosen[5]
                    onPicked: index => panel.presenter.choose(ZorvRoomFormPanel.PingChoice, index)
                }
                ChoiceRow {
                    objectName: "rounds"; width: parent.width; title: "دورها"
                    visible: panel.presenter.rounds.length > 1
                    choices: panel.presenter.rounds; index: panel.chosen[6]
                    onPicked: index => panel.presenter.choose(ZorvRoomFormPanel.RoundsChoice, index)
                }
                Switch {
                    objectName: "autoTeams"; width: parent.width; text: "تیم‌بندی خودکار"
                    visible: panel.presenter.teams.length > 0
                    checked: panel.presenter.autoTeams
                    onToggled: checked => panel.presenter.setAutoTeams(checked)
                }
                Switch {
                    objectName: "bots"; width: parent.width; text: "ربات‌ها"
                    checked: panel.presenter.bots
                    onToggled: checked => panel.presenter.setBots(checked)
                }
                Switch {
                    objectName: "friendlyFire"; width: parent.width; text: "آتش خودی"
                    checked: panel.presenter.friendlyFire
                    onToggled: checked => panel.presenter.setFriendlyFire(checked)
                }
                Switch {
                    objectName: "private"; width: parent.width; text: "اتاق خصوصی"
                    checked: panel.presenter.isPrivate
                    onToggled: checked => panel.presenter.setPrivate(checked)
                }
                TextField {
                    objectName: "password"
                    width: parent.width
                    visible: panel.presenter.isPrivate
                    text: panel.presenter.password
                    placeholder: "رمز اتاق"
                    onEdited: text => panel.presenter.setPassword(text)
                }
                Item { width: 1; height: 6 }
                Button {
                    objectName: "createRoom"
                    width: parent.width
                    text: "ساخت اتاق"
                    icon: "plus"
                    onClicked: panel.presenter.create()
                }
            }
        }
    }
}
