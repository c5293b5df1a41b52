// The shooter room's match settings: a carousel of maps, the rules of the match, and the room's capacity.
import QtQuick
import Pelmix.Ui
import Pelmix.ShooterRoom

Overlay {
    id: view

    required property ZorvRoomConfigPanel presenter
    readonly property color accent: "#299eff"
    readonly property real cardWidth: Math.min(230, width * 0.56)
    readonly property real cardStep: cardWidth + 22
    property real rowsIntro: 0

    scrim: "#eb05060a"
    onDismissed: presenter.Cancel()

    ParallelAnimation {
        running: view.visible
        NumberAnimation { target: window; property: "opacity"; from: 0; to: 1; duration: 220; easing.type: Easing.OutQuad }
        NumberAnimation { target: window; property: "scale"; from: 0.85; to: 1; duration: 380; easing { type: Easing.OutBack; overshoot: 1.1 } }
        NumberAnimation { target: view; property: "rowsIntro"; from: 0; to: 1; duration: 560; easing.type: Easing.Linear }
    }

    // Row `n` of the intro fades in from its own moment on.
    function introOf(n) { return Math.max(0, Math.min(1, (view.rowsIntro * 560 - 60 - 45 * n) / 280)) }

    Plate {
        id: glow
        anchors { fill: window; margins: -4 }
        radius: 28
        colors: ["#29299eff", "#29299eff"]
    }
    Plate {
        id: window
        objectName: "window"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; bottom: parent.bottom; topMargin: 24; bottomMargin: 24 }
        width: parent.width - 24
        radius: 24
        colors: ["#12151d", "#0f1219"]

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

        Plate {
            id: header
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 12 }
            height: 84
            radius: 18
            colors: ["#1f2536", "#1b202e"]

            Label { anchors { top: parent.top; topMargin: 12; horizontalCenter: parent.horizontalCenter } text: "تنظیمات بازی"; size: 24; bold: true; centered: true }
            Label { anchors { top: parent.top; topMargin: 46; horizontalCenter: parent.horizontalCenter } text: "نقشه و قوانین مسابقه را انتخاب کنید"; size: 14; centered: true; color: Theme.muted }
            Rectangle { anchors { bottom: parent.bottom; bottomMargin: 6; horizontalCenter: parent.horizontalCenter } width: 90; height: 4; radius: 2; color: view.accent }
            ZorvPressButton {
                objectName: "close"
                x: 12; y: 12
                width: 36; height: 36
                icon: "close"
                textSize: 20
                onClicked: view.presenter.Cancel()
            }
        }

        Flickable {
            id: body
            anchors { top: header.bottom; topMargin: 10; bottom: footer.top; bottomMargin: 10; left: parent.left; right: parent.right; leftMargin: 12; rightMargin: 12 }
            contentHeight: column.height + 10
            clip: true
            boundsBehavior: Flickable.DragOverBounds

            Column {
                id: column
                width: body.width
                spacing: 10

                Item {
                    id: carousel
                    objectName: "carousel"
                    width: parent.width
                    height: view.cardWidth * 0.72 + 10
                    clip: true

                    property real dragged: 0
                    readonly property real restX: (width - view.cardWidth) / 2 - view.presenter.mapIndex * view.cardStep

                    Item {
                        id: strip
                        height: parent.height
                        x: carousel.restX + carousel.dragged
                        Behavior on x { enabled: !drag.pressed; NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }

                        Repeater {
                            model: view.presenter.maps

                            TapArea {
                                id: card
                                required property int index
                                required property string key
                                required property string name
                                required property string preview
                                readonly property bool chosen: index === view.presenter.mapIndex

                                objectName: "map:" + key
                                x: index * view.cardStep
                                y: 5
                                width: view.cardWidth
                                height: view.cardWidth * 0.72
                                scale: chosen ? 1 : 0.86
                                opacity: chosen ? 1 : 0.45
                                Behavior on scale { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
                                Behavior on opacity { NumberAnimation { duration: 250 } }
                                onClicked: view.presenter.SelectMap(index)

                                Plate {
                                    anchors.fill: parent
                                    radius: 18
                                    colors: card.chosen ? ["#38299eff", "#38299eff"] : ["#0dffffff", "#0dffffff"]
                                    borderColor: card.chosen ? view.accent : "transparent"
                                    thickness: card.chosen ? 2 : 0
                                }
                                Plate {
                                    id: picture
                                    anchors { top: parent.top; left: parent.left; right: parent.right; margins: 10 }
                                    height: parent.height * 0.58
                                    radius: 12
                                    colors: ["#2a3a5c", "#1a2438"]

                                    Picture { anchors.fill: parent; visible: card.preview !== ""; source: card.preview }
                                    Picture { anchors.centerIn: parent; visible: card.preview === ""; width: 56; height: 56; source: "qrc:/qml/Pelmix/ShooterRoom/icon.svg" }
                                }
                                Label {
                                    anchors { top: picture.bottom; bottom: parent.bottom; left: parent.left; right: parent.right; margins: 6 }
                                    text: card.name
                                    size: 17
                                    bold: true
                                    centered: true
                                }
                            }
                        }
                    }
                    MouseArea {
                        id: drag
                        anchors.fill: parent
                        z: -1
                        property real startX: 0
                        onPressed: mouse => startX = mouse.x
                        onPositionChanged: mouse => carousel.dragged = mouse.x - startX
                        onReleased: {
                            const position = -(carousel.restX + carousel.dragged - (carousel.width - view.cardWidth) / 2) / view.cardStep
                            carousel.dragged = 0
                            view.presenter.DragEnded(position)
                        }
                    }
                    ZorvPressButton {
                        objectName: "previousMap"
                        visible: view.presenter.maps.count > 1
                        x: 4; anchors.verticalCenter: parent.verticalCenter
                        width: 40; height: 40
                        icon: "chevron-left"; textSize: 28
                        onClicked: view.presenter.SelectMap(view.presenter.mapIndex - 1)
                    }
                    ZorvPressButton {
                        objectName: "nextMap"
                        visible: view.presenter.maps.count > 1
                        x: parent.width - width - 4; anchors.verticalCenter: parent.verticalCenter
                        width: 40; height: 40
                        icon: "chevron-right"; textSize: 28
                        onClicked: view.presenter.SelectMap(view.presenter.mapIndex + 1)
                    }
                }
                Label {
                    id: mapName
                    objectName: "mapName"
                    width: parent.width
                    height: 32
                    text: view.presenter.mapName
                    size: 21
                    bold: true
                    centered: true
                    color: view.accent
                    onTextChanged: mapPunch.restart()
                    SequentialAnimation {
                        id: mapPunch
                        NumberAnimation { target: mapName; property: "scale"; to: 1.06; duration: 90; easing.type: Easing.OutQuad }
                        NumberAnimation { target: mapName; property: "scale"; to: 1; duration: 130; easing.type: Easing.OutQuad }
                    }
                }
                Item {
                    width: parent.width
                    height: 14
                    visible: view.presenter.maps.count > 1
                    Repeater {
                        model: view.presenter.maps
                        Rectangle {
                            required property int index
                            readonly property bool chosen: index === view.presenter.mapIndex
                            x: parent.width / 2 + (index - (view.presenter.maps.count - 1) / 2) * 24 - width / 2
                            width: chosen ? 22 : 9
                            height: 9
                            radius: 4.5
                            color: chosen ? view.accent : Theme.muted
                            Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
                        }
                    }
                }
                ZorvStepperRow { objectName: "mode"; label: "حالت بازی"; value: view.presenter.modeText; intro: view.introOf(0); onStepped: delta => view.presenter.StepMode(delta) }
                ZorvStepperRow { objectName: "time"; label: "حداکثر زمان"; value: view.presenter.timeText; intro: view.introOf(1); onStepped: delta => view.presenter.StepTime(delta) }
                ZorvStepperRow { objectName: "goal"; label: "شرط برد"; value: view.presenter.goalText; intro: view.introOf(2); onStepped: delta => view.presenter.StepGoal(delta) }
                ZorvStepperRow { objectName: "ping"; label: "حداکثر پینگ"; value: view.presenter.pingText; intro: view.introOf(3); onStepped: delta => view.presenter.StepPing(delta) }
                ZorvSwitchRow { objectName: "friendlyFire"; label: "شلیک به همتیمی"; on: view.presenter.friendlyFire; intro: view.introOf(4); onChosen: on => view.presenter.SetFriendlyFire(on) }
                ZorvSwitchRow { objectName: "bots"; label: "باتها"; visible: view.presenter.botsShown; on: view.presenter.bots; intro: view.introOf(5); onChosen: on => view.presenter.SetBots(on) }
                Plate {
                    width: parent.width
                    height: 44
                    radius: 12
                    colors: ["#33000000", "#33000000"]
                    Label {
                        objectName: "summary"
                        anchors { fill: parent; margins: 8 }
                        text: view.presenter.summary
                        size: 14
                        centered: true
                        digits: true
                        color: Theme.muted
                    }
                }
            }
        }

        Row {
            id: footer
            anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: 12 }
            height: 54
            spacing: 10

            ZorvPressButton {
                objectName: "confirm"
                width: (footer.width - footer.spacing) * 1.4 / 2.4
                height: parent.height
                radius: 16
                text: "تایید"
                textSize: 19
                fill: "#21b86b"
                onClicked: view.presenter.Confirm()
            }
            ZorvPressButton {
                objectName: "cancel"
                width: (footer.width - footer.spacing) / 2.4
                height: parent.height
                radius: 16
                text: "انصراف"
                textSize: 18
                fill: "#12ffffff"
                ink: "#e85961"
                onClicked: view.presenter.Cancel()
            }
        }
    }
}
