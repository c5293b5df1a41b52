// The room form: the map with its preview, the modes it allows and the mode's options, the name and the password.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.LobbyScreens

Rectangle {
    id: panel

    required property ZorvRoomFormPanel presenter
    readonly property var chosen: presenter.chosen

    // The lobby's Back key.
    function back() { panel.presenter.Hide() }

    // The room the rows that only some modes show take while hidden, kept above the button: the form is as tall in
    // every mode, and neither it nor its button moves when the mode changes.
    readonly property real modeRowsKept: (rounds.visible ? 0 : rounds.implicitHeight + form.spacing)
                                         + (autoTeams.visible ? 0 : autoTeams.implicitHeight + form.spacing)
                                         + (bots.visible ? 0 : bots.implicitHeight + form.spacing)
                                         + (friendlyFire.visible ? 0 : friendlyFire.implicitHeight + form.spacing)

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
                    height: 150
                    radius: 12
                    clip: true
                    colors: ["#3a4450", "#26301e"]
                    // The map's picture, or for a map without one its level's plan seen from above.
                    Image {
                        anchors.fill: parent
                        visible: panel.presenter.mapPicture !== ""
                        source: panel.presenter.mapPicture
                        fillMode: Image.PreserveAspectCrop
                    }
                    ZorvLevelPlan {
                        objectName: "mapPlan"
                        anchors { fill: parent; margins: 4 }
                        visible: panel.presenter.mapPicture === ""
                        crop: false
                        pixelScale: Stage.pixelScale
                        folder: panel.presenter.contentFolder
                        scene: panel.presenter.mapScene
                    }
                    // A shade under the name, so that it reads over any picture.
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 48
                        gradient: Gradient {
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.6) }
                        }
                    }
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
                // Each map by its picture and name; the chosen one framed.
                Row {
                    objectName: "maps"
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: panel.presenter.maps
                        delegate: TapArea {
                            id: mapChoice
                            required property string modelData
                            required property int index
                            readonly property bool chosen: panel.chosen[0] === index
                            objectName: "map" + index
                            width: (parent.width - (panel.presenter.maps.length - 1) * 8) / Math.max(1, panel.presenter.maps.length)
                            height: 84
                            onClicked: panel.presenter.choose(ZorvRoomFormPanel.MapChoice, index)
                            Rectangle {
                                anchors.fill: parent
                                radius: 10
                                color: "#3a4450"
                                clip: true
                                ZorvLevelPlan {
                                    anchors { fill: parent; margins: 2; bottomMargin: 24 }
                                    crop: false
                                    pixelScale: Stage.pixelScale
                                    folder: panel.presenter.contentFolder
                                    scene: panel.presenter.mapScenes[mapChoice.index] || ""
                                }
                                Rectangle {
                                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 2 }
                                    height: 22
                                    color: Qt.rgba(0, 0, 0, 0.55)
                                    Text {
                                        objectName: "name"
                                        anchors.centerIn: parent
                                        width: parent.width - 8
                                        horizontalAlignment: Text.AlignHCenter
                                        elide: Text.ElideRight
                                        text: mapChoice.modelData
                                        color: "#f4f6fb"
                                        font.pixelSize: Theme.caption
                                        font.bold: mapChoice.chosen
                                    }
                                }
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 10
                                color: "transparent"
                                border.color: mapChoice.chosen ? Theme.gold : Qt.rgba(1, 1, 1, 0.18)
                                border.width: mapChoice.chosen ? 3 : 1
                            }
                        }
                    }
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
                    id: rounds
                    objectName: "rounds"; width: parent.width; title: "دورها"
                    visible: panel.presenter.rounds.length > 1
                    choices: panel.presenter.rounds; index: panel.chosen[6]
                    onPicked: index => panel.presenter.choose(ZorvRoomFormPanel.RoundsChoice, index)
                }
                Switch {
                    id: autoTeams
                    objectName: "autoTeams"; width: parent.width; text: "تیم‌بندی خودکار"
                    visible: panel.presenter.teams.length > 0
                    checked: panel.presenter.autoTeams
                    onToggled: checked => panel.presenter.setAutoTeams(checked)
                }
                // A mode whose sides are people alone offers no bots.
                Switch {
                    id: bots
                    objectName: "bots"; width: parent.width; text: "باتها"
                    visible: panel.presenter.botsShown
                    checked: panel.presenter.bots
                    onToggled: checked => panel.presenter.setBots(checked)
                }
                // Everyone against everyone has no team-mates to spare.
                Switch {
                    id: friendlyFire
                    objectName: "friendlyFire"; width: parent.width; text: "شلیک به همتیمی"
                    visible: panel.presenter.teams.length > 0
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
                Item { width: 1; height: 6 + panel.modeRowsKept }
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
