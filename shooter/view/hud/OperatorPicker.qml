// The operators of the player's team, to choose from inside the match: a card each with the operator's figure, the
// lock and price of one his account has not opened, and the seconds before the saved one is taken for him.
import QtQuick
import Pelmix.Shooter

Rectangle {
    id: picker

    required property ShooterStage stage
    readonly property var operators: stage.hud.operators || ({})

    visible: operators.cards !== undefined
    color: "#f00a0e16"
    MouseArea { anchors.fill: parent }

    // The operator's figures, a bar each: health, walking speed, regeneration and stealth.
    component Statistics: Column {
        id: statistics
        property var stats: ({})
        property color fill: "#e0b040"
        property color track: "#33ffffff"
        property color label: "#c0c8d0"
        spacing: 3
        Repeater {
            model: [{ key: "health", name: "HealthText", text: "سلامت" },
                    { key: "speed", name: "SpeedText", text: "سرعت" },
                    { key: "regeneration", name: "RegenerationText", text: "بازیابی" },
                    { key: "stealth", name: "stealthBar", text: "پنهان‌کاری" }]
            delegate: Row {
                id: line
                required property var modelData
                objectName: modelData.name
                visible: statistics.stats[modelData.key] !== undefined
                spacing: 6
                Text {
                    width: 52
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.modelData.text
                    color: statistics.label
                    font.pixelSize: 11
                }
                Rectangle {
                    width: statistics.width - 58
                    height: 5
                    radius: 2.5
                    anchors.verticalCenter: parent.verticalCenter
                    color: statistics.track
                    Rectangle {
                        width: parent.width * (statistics.stats[line.modelData.key] || 0)
                        height: parent.height
                        radius: parent.radius
                        color: statistics.fill
                    }
                }
            }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 18
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "CHOOSE YOUR OPERATOR"
            color: "#e0b040"
            font { pixelSize: 24; bold: true; letterSpacing: 2 }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: (picker.operators.team || "").toUpperCase() + "   ·   " + (picker.operators.left || 0) + "s"
            color: "white"
            font { pixelSize: 16; bold: true }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            Repeater {
                model: picker.operators.cards || []
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    objectName: "operator" + modelData.id
                    width: 150
                    height: 292
                    radius: 8
                    color: area.containsMouse && !modelData.locked ? "#2a3440" : "#1c2430"
                    border.color: modelData.equipped ? "#e0b040" : modelData.locked ? "#505860" : "#8090a0"
                    border.width: modelData.equipped ? 2 : 1

                    // The operator's figure in his body's colours.
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 16
                        width: 60
                        height: 130
                        opacity: card.modelData.locked ? 0.45 : 1
                        Rectangle { x: 19; y: 0; width: 22; height: 24; radius: 4; color: card.modelData.colours.skin }
                        Rectangle { x: 10; y: 27; width: 40; height: 48; radius: 3; color: card.modelData.colours.torso }
                        Rectangle { x: 0; y: 29; width: 9; height: 44; radius: 3; color: card.modelData.colours.torso }
                        Rectangle { x: 51; y: 29; width: 9; height: 44; radius: 3; color: card.modelData.colours.torso }
                        Rectangle { x: 12; y: 77; width: 16; height: 53; radius: 3; color: card.modelData.colours.legs }
                        Rectangle { x: 32; y: 77; width: 16; height: 53; radius: 3; color: card.modelData.colours.legs }
                    }
                    Statistics {
                        anchors { top: parent.top; topMargin: 154; left: parent.left; right: parent.right; margins: 12 }
                        stats: card.modelData.stats || ({})
                        opacity: card.modelData.locked ? 0.6 : 1
                    }
                    Text {
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 36 }
                        text: card.modelData.name.toUpperCase()
                        color: "white"
                        font { pixelSize: 18; bold: true }
                    }
                    Text {
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
                        text: card.modelData.locked ? "LOCKED · " + card.modelData.price
                                                    : card.modelData.equipped ? "EQUIPPED" : "SELECT"
                        color: card.modelData.locked ? "#ff7a60" : "#e0b040"
                        font { pixelSize: 13; bold: true }
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: !card.modelData.locked
                        onClicked: picker.stage.chooseOperator(card.modelData.id)
                    }
                }
            }
        }
    }
}
