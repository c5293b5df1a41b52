// The Play panel: a card a mode and the random card; once one is chosen, the search's state and clock with a cancel.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.LobbyScreens

Rectangle {
    id: panel

    required property ZorvMatchmakingPanel presenter

    anchors.fill: parent
    // The lobby's Back key: the modes' window closes; a search is cancelled where it may be.
    function back() {
        if (panel.presenter.window === 0)
            panel.presenter.Hide()
        else if (panel.presenter.cancelShown)
            panel.presenter.cancel()
    }

    color: Theme.scrim
    TapArea { anchors.fill: parent; onClicked: if (panel.presenter.window === 0) panel.presenter.Hide() }

    Plate {
        id: sheet
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.margin }
        height: panel.presenter.window === 0 ? gameModesList.height + 132 : 300
        colors: [Theme.card, Theme.sunken]
        Behavior on height { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutCubic } }
        TapArea { anchors.fill: parent }

        Label {
            id: heading
            anchors { top: parent.top; right: parent.right; left: parent.left; margins: Theme.margin }
            text: panel.presenter.window === 0 ? "انتخاب حالت بازی" : "جست‌وجوی مسابقه"
            size: Theme.title
            bold: true
        }

        // The mode cards, and after them the space that keeps the last one clear of the buttons.
        Column {
            id: gameModesList
            objectName: "gameModesList"
            visible: panel.presenter.window === 0
            anchors { top: heading.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
            spacing: 8

            Repeater {
                model: panel.presenter.modes
                delegate: TapArea {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "mode:" + modelData.key
                    width: gameModesList.width
                    // The card grows with its description, which is read whole.
                    height: Math.max(54, cardText.implicitHeight + 16)
                    onClicked: panel.presenter.pick(index)
                    onPressedChanged: if (pressed) panel.presenter.hover(index)

                    PressFeedback { area: card; target: buttonImg }
                    Plate {
                        id: buttonImg
                        anchors.fill: parent
                        radius: 12
                        colors: [card.modelData.colour, Qt.darker(card.modelData.colour, 1.8)]
                    }
                    Icon {
                        anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 14 }
                        objectName: "teamModeImg"
                        name: card.modelData.teamModeImg
                        color: "#f4f6fb"
                    }
                    // The maps that the mode is played on, each by its plan.
                    Row {
                        id: cardMaps
                        objectName: "maps"
                        anchors { verticalCenter: parent.verticalCenter; right: parent.right; rightMargin: 8 }
                        spacing: 4
                        Repeater {
                            model: panel.presenter.contentFolder !== "" ? card.modelData.maps : []
                            delegate: Rectangle {
                                required property string modelData
                                width: 40
                                height: 40
                                radius: 6
                                color: Qt.rgba(0, 0, 0, 0.3)
                                ZorvLevelPlan {
                                    anchors { fill: parent; margins: 2 }
                                    crop: false
                                    pixelScale: Stage.pixelScale
                                    folder: panel.presenter.contentFolder
                                    scene: parent.modelData
                                }
                            }
                        }
                    }
                    Column {
                        id: cardText
                        anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 48; right: cardMaps.left; rightMargin: 8 }
                        Text {
                            width: parent.width
                            text: card.modelData.name
                            color: "#f4f6fb"
                            font.pixelSize: Theme.body
                            font.bold: true
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "modeDescription"
                            width: parent.width
                            text: card.modelData.description
                            color: Qt.rgba(1, 1, 1, 0.72)
                            font.pixelSize: Theme.caption
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
            Item {
                id: rightSpaceRect
                width: 1
                height: 4
            }
        }

        Row {
            visible: panel.presenter.window === 0
            anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
            spacing: Theme.gap
            layoutDirection: Qt.RightToLeft

            Button {
                objectName: "randomMode"
                text: "حالت تصادفی"
                icon: "shuffle"
                width: (parent.width - Theme.gap) / 2
                onClicked: panel.presenter.random()
            }
            Switch {
                objectName: "privateRoom"
                width: (parent.width - Theme.gap) / 2
                text: "اتاق خصوصی"
                checked: panel.presenter.privateRoom
                onToggled: checked => panel.presenter.setPrivateRoom(checked)
            }
        }

        Column {
            visible: panel.presenter.window === 1
            anchors { top: heading.bottom; left: parent.left; right: parent.right; margins: Theme.margin; topMargin: 24 }
            spacing: 14

            Spinner { anchors.horizontalCenter: parent.horizontalCenter }
            Text {
                objectName: "state"
                anchors.horizontalCenter: parent.horizontalCenter
                text: panel.presenter.state
                color: Theme.gold
                font.pixelSize: Theme.title
                font.bold: true
            }
            // The chosen mode's description, as its card showed it under the finger.
            Text {
                objectName: "description"
                width: parent.width
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: panel.presenter.description
                color: Theme.text
                font.pixelSize: Theme.body
            }
            Text {
                objectName: "time"
                anchors.horizontalCenter: parent.horizontalCenter
                text: panel.presenter.time
                color: Theme.muted
                font.pixelSize: Theme.display
                font.family: "monospace"
            }
            Button {
                id: cancelMatchmakingBtn
                objectName: "cancelMatchmakingBtn"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: panel.presenter.cancelShown
                kind: Button.Secondary
                text: "لغو"
                onClicked: panel.presenter.cancel()
            }
        }
    }
}
