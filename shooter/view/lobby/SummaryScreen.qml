// The end of a match: the level bar awarding the score with the level boxes, the coins and XP, then the statistics,
// the best weapon and the most-killed player, with the count back to the lobby.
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
            Rectangle {
                width: parent.width
                height: 12
                radius: 6
                color: Theme.sunken
                Rectangle {
                    objectName: "fill"
                    width: parent.width * Math.max(0, Math.min(1, page.presenter.bar))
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

    Flickable {
        id: statsArea
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        anchors {
            top: page.wide ? parent.top : gains.bottom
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
                    Text { anchors.left: parent.left; text: modelData.name; color: Theme.muted; font.pixelSize: Theme.caption; font.bold: true }
                    Text { objectName: "row:" + modelData.name; anchors.right: parent.right; text: modelData.value; color: Theme.text; font.pixelSize: Theme.caption; font.bold: true }
                }
            }
            Item { width: 1; height: 6 }
            Text { text: "ACCURACY " + page.presenter.accuracy + "   ·   HEAD SHOTS " + page.presenter.headShots; color: Theme.muted; font.pixelSize: 11 }
            Text { visible: page.presenter.bestWeapon !== ""; text: "BEST WEAPON: " + page.presenter.bestWeapon.toUpperCase(); color: Theme.muted; font.pixelSize: 11 }
            Text { visible: page.presenter.adopted !== ""; text: "ADOPTED: " + page.presenter.adopted; color: Theme.muted; font.pixelSize: 11 }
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
