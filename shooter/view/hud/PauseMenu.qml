// The pause menu as the match holds it: its window's buttons (a toggle names its state), or the question before
// leaving with its two answers. Each button hands its name back to the menu. Its three layout groups (the title,
// the buttons, the levels) each draw while the menu shows it.
import QtQuick
import Pelmix.Shooter

Rectangle {
    id: menu

    required property ShooterStage stage
    readonly property var pause: stage.menus.pause || ({})
    readonly property bool asking: (pause.window || "") === "leave"
    readonly property var layouts: pause.layouts || ({})

    // LEAVE MATCH and the buttons after it, below SETTINGS.
    function changing(key) {
        return ["leaveMatch", "changeTeam", "suicide"].indexOf(key) >= 0
    }

    // How far down the screen's top the score with its clock, or a bar of the app over the match, reaches: the
    // menu stands under both.
    property real topClear: 0

    // The touch layout's editor takes the screen while it is open.
    visible: pause.window !== undefined && stage.touch.canvas.editing !== true
    // Nearly opaque: a wall of the match or a panel of the HUD behind the menu would read as a dark box over its
    // title and buttons.
    color: "#e8080c12"
    MouseArea { anchors.fill: parent }
    // Where the menu stands: under the top's panels, within the screen's edges.
    Item {
        id: area
        anchors.fill: parent
        anchors.topMargin: menu.topClear + 8
        anchors.margins: 8
    }
    Row {
        id: content
        visible: !menu.asking
        anchors.centerIn: area
        spacing: 28
        // What still will not fit, as on a screen both short and narrow, draws smaller.
        scale: Math.min(1, area.width / Math.max(1, width), area.height / Math.max(1, height))
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Text {
                id: title
                objectName: "title"
                visible: menu.layouts.title === true
                anchors.horizontalCenter: parent.horizontalCenter
                text: menu.stage.levelName.toUpperCase()
                color: "#e0b040"
                font.pixelSize: 24
                font.bold: true
            }
            Grid {
                id: buttons
                objectName: "buttons"
                // The buttons shown, and the height of their one column with the title over it.
                readonly property int shown: Array.prototype.filter.call(children,
                                                                         item => item.visible && item.height > 0).length
                readonly property real oneColumn: title.height + 12 + shown * (44 + 12)
                visible: menu.layouts.buttons === true
                anchors.horizontalCenter: parent.horizontalCenter
                // Two columns where one would run past the screen's bottom, as on a phone held sideways; row by row,
                // so that a button that comes or goes moves only those after it.
                columns: oneColumn > area.height ? 2 : 1
                spacing: 12
                // The steady buttons, SETTINGS and LEAVE MATCH; then those that come and go with the player's state
                // (the team change, the suicide, the view), so that none of the others moves under the pointer.
                Repeater {
                    model: menu.asking ? [] : (menu.pause.options || []).filter(option => !menu.changing(option.key))
                    HudButton {
                        required property var modelData
                        objectName: modelData.key
                        label: modelData.toggle ? modelData.label + ": " + (modelData.on ? "ON" : "OFF")
                                                : modelData.label
                        onClicked: menu.stage.menus.pressPauseOption(modelData.key)
                    }
                }
                HudButton {
                    objectName: "settings"
                    label: "SETTINGS"
                    onClicked: menu.stage.menus.openSettings(true)
                }
                Repeater {
                    model: menu.asking ? [] : (menu.pause.options || []).filter(option => menu.changing(option.key))
                    HudButton {
                        required property var modelData
                        objectName: modelData.key
                        label: modelData.label
                        onClicked: menu.stage.menus.pressPauseOption(modelData.key)
                    }
                }
                // Where the app's room has set the sides, the menu says why it offers no change of team.
                Text {
                    objectName: "teamsByRoom"
                    visible: !menu.asking && menu.pause.teamsByRoom === true
                    width: 260
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "تیم‌ها را اتاق بازی چیده است و در این مسابقه عوض نمی‌شوند."
                    color: "#c8d0d8"
                    font.pixelSize: 14
                }
                // The view, where the game lets the player choose it.
                HudButton {
                    objectName: "viewMode"
                    visible: !menu.asking && menu.stage.hud.widgets.viewChoice === true
                    label: "VIEW: " + (menu.stage.hud.widgets.thirdPerson ? "THIRD PERSON" : "FIRST PERSON")
                    onClicked: menu.stage.menus.setViewMode(menu.stage.hud.widgets.thirdPerson ? 0 : 1)
                }
            }
        }
        LevelsCard {
            objectName: "levels"
            visible: menu.layouts.levels === true
            anchors.verticalCenter: parent.verticalCenter
            levels: menu.stage.menus.levels || ({})
        }
    }
    Column {
        visible: menu.asking
        anchors.centerIn: area
        spacing: 16
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: menu.pause.question || ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 20
            font.bold: true
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            Repeater {
                model: menu.asking ? (menu.pause.options || []) : []
                HudButton {
                    required property var modelData
                    objectName: modelData.key
                    width: 124
                    label: modelData.label
                    onClicked: menu.stage.menus.pressPauseOption(modelData.key)
                }
            }
        }
    }
}
