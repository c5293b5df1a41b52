// The end of a match: the level bar awarding the score with the level boxes, the coins and XP, then the statistics,
// the best weapon and the most-killed player, the unlocks, the match's scoreboard and, after a gun race, its star,
// with the count back to the lobby.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.LobbyScreens

Page {
    id: page

    required property ZorvSummaryScreen presenter

    // Sideways, as after a match, the statistics stand beside the bar; upright, below it.
    readonly property bool wide: width > height * 1.3

    title: "خلاصه‌ی مسابقه"
    subtitle: presenter.matchInfo
    // The first back fills the bar at once, the second goes on.
    onBack: presenter.skip()

    Plate {
        id: levelBox
        objectName: "levelBar"
        // The figures are the game's own English, read from left to right as the bar fills.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        anchors { top: parent.top; left: parent.left; margins: Theme.margin }
        width: (page.wide ? parent.width / 2 : parent.width) - 2 * Theme.margin
        height: 124
        colors: [Theme.raised, Theme.card]

        Column {
            anchors { fill: parent; margins: 14 }
            spacing: 8

            Row {
                width: parent.width
                spacing: 10
                LevelMark { level: page.presenter.level }
                Column {
                    width: parent.width - 2 * 46 - 20
                    Label { objectName: "levelName"; text: page.presenter.levelName; bold: true }
                    Text { objectName: "award"; text: page.presenter.award; color: Theme.gold; font.pixelSize: Theme.caption; font.bold: true }
                }
                LevelMark { level: page.presenter.level + 1; faded: true }
            }
            // The difference bar, what the match adds, over the base bar, where the level stood before it.
            Rectangle {
                width: parent.width
                height: 12
                radius: 6
                color: Theme.sunken
                opacity: page.presenter.barAlpha
                Rectangle {
                    objectName: "fill"
                    width: Math.max(height, parent.width * Math.max(0, Math.min(1, page.presenter.bar)))
                    visible: page.presenter.bar > 0
                    height: parent.height
                    radius: 6
                    color: Theme.gold
                }
                Rectangle {
                    objectName: "base"
                    width: Math.max(height, parent.width * Math.max(0, Math.min(1, page.presenter.baseBar)))
                    visible: page.presenter.baseBar > 0
                    height: parent.height
                    radius: 6
                    color: Theme.turquoise
                }
            }
            Text { objectName: "relative"; anchors.right: parent.right; text: page.presenter.relative; color: Theme.muted; font.pixelSize: 11 }
        }
    }

    component LevelMark: Rectangle {
        property int level
        property bool faded: false
        width: 46; height: 46; radius: 12
        color: faded ? Theme.sunken : Theme.gold
        Text {
            anchors.centerIn: parent
            text: parent.level
            color: parent.faded ? Theme.muted : Theme.inkOnGold
            font.pixelSize: Theme.title
            font.bold: true
        }
    }

    Row {
        id: gains
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        anchors { top: levelBox.bottom; left: levelBox.left; right: levelBox.right; topMargin: Theme.margin }
        spacing: Theme.gap
        Repeater {
            model: [{ "label": "XP", "value": page.presenter.xp, "icon": "star" },
                    { "label": "COINS", "value": page.presenter.coins, "icon": "coin" },
                    { "label": "K/D", "value": page.presenter.killDeath, "icon": "crosshairs" }]
            delegate: Plate {
                required property var modelData
                width: (gains.width - 2 * Theme.gap) / 3
                height: 64
                radius: 12
                colors: [Theme.card, Theme.card]
                Column {
                    anchors.centerIn: parent
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        Icon { name: modelData.icon; color: Theme.gold; size: 16 }
                        Text { text: modelData.label; color: Theme.muted; font.pixelSize: 11; font.bold: true }
                    }
                    Text { objectName: "gain" + modelData.label; anchors.horizontalCenter: parent.horizontalCenter; text: modelData.value; color: Theme.text; font.pixelSize: Theme.title; font.bold: true }
                }
            }
        }
    }

    // A match that nobody's account is credited with says so under its gains.
    Item {
        id: notCredited
        visible: page.presenter.creditNote !== ""
        anchors { top: gains.bottom; left: levelBox.left; right: levelBox.right; topMargin: visible ? Theme.gap : 0 }
        height: visible ? note.implicitHeight : 0
        Text {
            id: note
            objectName: "notCredited"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.presenter.creditNote
            color: Theme.muted
            font.pixelSize: 11
            font.bold: true
        }
    }

    // After a gun race: its star.
    Plate {
        id: gunRace
        objectName: "gunRace"
        visible: page.presenter.gunRace !== ""
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        anchors { top: notCredited.bottom; left: levelBox.left; right: levelBox.right; topMargin: visible ? Theme.gap : 0 }
        height: visible ? 58 : 0
        radius: 12
        colors: [Theme.goldLight, Theme.gold]
        Row {
            anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
            spacing: 12
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "star"; color: Theme.inkOnGold; size: 26 }
            // The race's own text, drawn twice its size.
            Item {
                width: star.implicitWidth * 2
                height: star.implicitHeight * 2
                Text {
                    id: star
                    objectName: "gunRaceText"
                    scale: 2
                    transformOrigin: Item.TopLeft
                    text: page.presenter.gunRace
                    textFormat: Text.RichText
                    color: Theme.inkOnGold
                    font.pixelSize: 10
                    font.bold: true
                    lineHeight: 0.9
                }
            }
        }
    }

    // Accuracy, the best weapon and the most-killed player, under the statistics.
    component Extras: Column {
        spacing: 2
        Text { text: "ACCURACY " + page.presenter.accuracy + "   ·   HEAD SHOTS " + page.presenter.headShots; color: Theme.muted; font.pixelSize: 11 }
        Text { visible: page.presenter.bestWeapon !== ""; text: "BEST WEAPON: " + page.presenter.bestWeapon.toUpperCase(); color: Theme.muted; font.pixelSize: 11 }
        Text { visible: page.presenter.adopted !== ""; text: "ADOPTED: " + page.presenter.adopted; color: Theme.muted; font.pixelSize: 11 }
    }
    Flickable {
        id: statsArea
        objectName: "statsArea"
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        anchors {
            top: page.wide ? parent.top : gunRace.bottom
            left: page.wide ? levelBox.right : parent.left
            right: parent.right
            bottom: parent.bottom
            margins: Theme.margin
        }
        clip: true
        contentHeight: stats.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: stats
            objectName: "stats"
            width: statsArea.width
            spacing: 2
            opacity: page.presenter.statsShown ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.smooth } }

            Repeater {
                model: page.presenter.rows
                delegate: Item {
                    required property var modelData
                    width: stats.width
                    height: 22
                    Row {
                        anchors.left: parent.left
                        spacing: 6
                        Text { text: modelData.name; color: Theme.muted; font.pixelSize: Theme.caption; font.bold: true }
                        // A row's tag, only where it has one.
                        Rectangle {
                            visible: modelData.tag !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            width: tagText.implicitWidth + 10; height: 16; radius: 8
                            color: Theme.gold
                            Text { id: tagText; anchors.centerIn: parent; text: modelData.tag; color: Theme.inkOnGold; font.pixelSize: 10; font.bold: true }
                        }
                    }
                    Text { objectName: "row:" + modelData.name; anchors.right: parent.right; text: modelData.value; color: Theme.text; font.pixelSize: Theme.caption; font.bold: true }
                }
            }
            Item { width: 1; height: 6 }
            Extras {}
            Flow {
                width: parent.width
                spacing: 6
                Repeater {
                    model: page.presenter.unlocks
                    delegate: Chip {
                        required property var modelData
                        text: modelData.name + " · " + modelData.level
                        icon: modelData.unlocked ? "check" : "lock"
                        selected: modelData.unlocked
                    }
                }
            }

            // The match's scoreboard: a table a team in its colour, side by side when there is room.
            Item { width: 1; height: 8; visible: page.presenter.scoreboard.length > 0 }
            Flow {
                id: board
                objectName: "scoreboard"
                readonly property bool sideBySide: width >= 620 && page.presenter.scoreboard.length > 1
                width: parent.width
                spacing: Theme.gap
                Repeater {
                    model: page.presenter.scoreboard
                    delegate: Plate {
                        id: table
                        required property var modelData
                        required property int index
                        readonly property color tint: modelData.color !== "" ? modelData.color : Theme.gold
                        objectName: "table" + index
                        width: board.sideBySide ? (board.width - board.spacing) / 2 : board.width
                        height: tableColumn.implicitHeight + 16
                        radius: 10
                        colors: [Theme.card, Theme.card]
                        Rectangle { width: 4; height: parent.height - 16; radius: 2; color: table.tint; anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter } }
                        Column {
                            id: tableColumn
                            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 10; topMargin: 8 }
                            spacing: 2
                            Text { visible: table.modelData.team !== ""; text: table.modelData.team; color: table.tint; font.pixelSize: Theme.small; font.bold: true }
                            Row {
                                Text { width: tableColumn.width - 3 * 40; text: "PLAYER"; color: Theme.faint; font.pixelSize: 10; font.bold: true }
                                Repeater {
                                    model: ["K", "D", "SCORE"]
                                    Text { required property string modelData; width: 40; horizontalAlignment: Text.AlignRight; text: modelData; color: Theme.faint; font.pixelSize: 10; font.bold: true }
                                }
                            }
                            Repeater {
                                model: table.modelData.rows
                                delegate: Rectangle {
                                    id: line
                                    required property var modelData
                                    required property int index
                                    objectName: "row" + index
                                    width: tableColumn.width
                                    height: 22
                                    radius: 4
                                    color: line.modelData.local ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
                                    Row {
                                        anchors.verticalCenter: parent.verticalCenter
                                        Text {
                                            width: 26
                                            text: line.modelData.level > 0 ? line.modelData.level : ""
                                            color: Theme.gold
                                            font.pixelSize: 11
                                            font.bold: true
                                        }
                                        Text {
                                            objectName: "name"
                                            width: tableColumn.width - 26 - 3 * 40
                                            text: line.modelData.name
                                            textFormat: Text.PlainText
                                            // Beside its level, whichever script the name is in.
                                            horizontalAlignment: Text.AlignLeft
                                            elide: Text.ElideRight
                                            color: line.modelData.local ? Theme.text : Theme.muted
                                            font.pixelSize: Theme.caption
                                            font.bold: line.modelData.local
                                        }
                                        Repeater {
                                            model: [line.modelData.kills, line.modelData.deaths, line.modelData.score]
                                            Text { required property var modelData; width: 40; horizontalAlignment: Text.AlignRight; text: modelData; color: Theme.text; font.pixelSize: Theme.caption }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    footer: Text {
        objectName: "countdown"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: page.presenter.countdown
        color: Theme.gold
        font.pixelSize: Theme.body
        font.bold: true
    }
}
