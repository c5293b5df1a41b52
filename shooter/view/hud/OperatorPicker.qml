// The operators of the player's team, to choose from inside the match: a card each with the operator's figure, the
// lock and price of one his account has not opened, and the seconds before the saved one is taken for him.
import QtQuick
import Pelmix.Shooter

Rectangle {
    id: picker

    required property ShooterStage stage
    readonly property var operators: stage.menus.operators || ({})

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

    // One operator's card: his figure in his body's colours, his bars, his name and whether he is open.
    component OperatorCardView: Rectangle {
        id: view
        property var info: ({})
        property bool pressable: true
        signal pressed()
        width: 150
        height: 292
        radius: 8
        color: area.containsMouse && !info.locked ? "#2a3440" : "#1c2430"
        border.color: info.equipped ? "#e0b040" : info.locked ? "#505860" : "#8090a0"
        border.width: info.equipped ? 2 : 1

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            width: 60
            height: 130
            opacity: view.info.locked ? 0.45 : 1
            readonly property var colours: view.info.colours || ({})
            Rectangle { x: 19; y: 0; width: 22; height: 24; radius: 4; color: parent.colours.skin || "#d8b090" }
            Rectangle { x: 10; y: 27; width: 40; height: 48; radius: 3; color: parent.colours.torso || "#4a6a8a" }
            Rectangle { x: 0; y: 29; width: 9; height: 44; radius: 3; color: parent.colours.torso || "#4a6a8a" }
            Rectangle { x: 51; y: 29; width: 9; height: 44; radius: 3; color: parent.colours.torso || "#4a6a8a" }
            Rectangle { x: 12; y: 77; width: 16; height: 53; radius: 3; color: parent.colours.legs || "#3a3a44" }
            Rectangle { x: 32; y: 77; width: 16; height: 53; radius: 3; color: parent.colours.legs || "#3a3a44" }
        }
        Statistics {
            anchors { top: parent.top; topMargin: 154; left: parent.left; right: parent.right; margins: 12 }
            stats: view.info.stats || ({})
            opacity: view.info.locked ? 0.6 : 1
        }
        Text {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 36 }
            text: (view.info.name || "").toUpperCase()
            color: "white"
            font { pixelSize: 18; bold: true }
        }
        Text {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
            text: view.info.locked ? "LOCKED · " + view.info.price
                                   : view.info.equipped ? "EQUIPPED" : "SELECT"
            color: view.info.locked ? "#ff7a60" : "#e0b040"
            font { pixelSize: 13; bold: true }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: view.pressable
            enabled: view.pressable && !view.info.locked
            onClicked: view.pressed()
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 18
        // The title steps back while the chosen card flies over it.
        opacity: picker.flight ? 0.2 : 1
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "CHOOSE YOUR OPERATOR"
            color: "#e0b040"
            font { pixelSize: 24; bold: true; letterSpacing: 2 }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: (picker.operators.team || "").toUpperCase()
                  + (picker.flight ? "" : "   ·   " + (picker.operators.left || 0) + "s")
            color: "white"
            font { pixelSize: 16; bold: true }
        }
        Row {
            id: cardsRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            // The pressed card leaves the row and flies on its own.
            opacity: picker.flight ? 0 : 1
            Repeater {
                model: picker.operators.cards || []
                delegate: OperatorCardView {
                    id: card
                    required property var modelData
                    info: modelData
                    objectName: "operator" + modelData.id
                    onPressed: {
                        const start = card.mapToItem(picker, 0, 0);
                        picker.flightStart = Qt.point(start.x, start.y);
                        picker.stage.menus.chooseOperator(card.modelData.id);
                    }
                }
            }
        }
    }

    // The chosen card's flight from where it stood to the centre, raised along its curve.
    readonly property var flight: operators.flight
    property point flightStart: Qt.point((width - 150) / 2, (height - 292) / 2)
    OperatorCardView {
        objectName: "flyingOperator"
        visible: picker.flight !== undefined
        info: (picker.operators.cards || [])[0] || ({ colours: {}, name: "" })
        pressable: false
        readonly property real t: picker.flight ? picker.flight.t : 0
        readonly property point centre: Qt.point((picker.width - width) / 2, (picker.height - height) / 2)
        x: picker.flightStart.x + (centre.x - picker.flightStart.x) * t
        // The rise is in units of a 1080-high screen.
        readonly property real rise: picker.flight ? picker.flight.rise * picker.height / 1080 : 0
        y: picker.flightStart.y + (centre.y - rise - picker.flightStart.y) * t
        scale: 1 + 0.15 * t
        border.color: "#e0b040"
        border.width: 2
    }
}
