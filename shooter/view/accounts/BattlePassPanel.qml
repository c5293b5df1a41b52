// The battle pass's ladder, the premium pass and the skip of levels.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Flickable {
    id: root

    required property ShooterShopScreens presenter

    objectName: "BattlePassManager"
    contentHeight: passColumn.height
    clip: true
    Column {
        id: passColumn
        width: parent.width
        spacing: 10
        Text { objectName: "SeasonText"; textFormat: Text.StyledText; text: root.presenter.seasonText; color: Theme.text; font { pixelSize: 16; bold: true } }
        Text { objectName: "BPTypeText"; textFormat: Text.StyledText; text: root.presenter.passTypeText; color: Theme.text; font.pixelSize: 15 }
        Text { objectName: "TimeText"; textFormat: Text.StyledText; text: root.presenter.timeText; color: Theme.text; font.pixelSize: 15 }
        Rectangle {
            width: parent.width
            height: 10
            radius: 5
            color: Theme.raised
            Rectangle {
                objectName: "BPPorgress"
                width: root.presenter.maxScore > 0 ? parent.width * Math.min(1, root.presenter.passXp / root.presenter.maxScore) : 0
                height: parent.height
                radius: 5
                color: Theme.gold
            }
        }
        Text { text: Math.min(root.presenter.passXp, root.presenter.maxScore) + " / " + root.presenter.maxScore + " XP"; color: Theme.muted; font.pixelSize: 13 }
        // What went wrong, above the levels where a claim is tapped.
        Text { objectName: "passMessage"; width: parent.width; visible: text !== ""; wrapMode: Text.Wrap; text: root.presenter.message; color: Theme.danger; font.pixelSize: 14 }
        Column {
            objectName: "RewardPanel"
            width: parent.width
            spacing: 10
            Repeater {
                model: root.presenter.levels
                delegate: Plate {
                    required property var modelData
                    objectName: "level" + modelData.level
                    width: passColumn.width
                    height: 62
                    colors: modelData.claimable ? [Theme.goldDeep, Theme.card] : [Theme.raised, Theme.card]
                    borderColor: modelData.claimable ? Theme.gold : "transparent"
                    thickness: 1
                    opacity: modelData.reached ? 1 : 0.6
                    Row {
                        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        spacing: 10
                        Text { anchors.verticalCenter: parent.verticalCenter; width: 24; text: modelData.level; color: Theme.gold; font { pixelSize: 20; bold: true } }
                        // The reward's picture.
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40; height: 40; radius: 8
                            color: "#0b1426"
                            Icon { anchors.centerIn: parent; name: modelData.icon; size: 24; color: modelData.premium ? "#FF6BF5" : Theme.turquoise }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 3
                            Row {
                                spacing: 6
                                // Dark pills, readable on the gold of a level to claim.
                                Rectangle {
                                    width: track.width + 12; height: 18; radius: 9
                                    color: "#0b1426"
                                    Text { id: track; objectName: "track"; anchors.centerIn: parent; text: modelData.premium ? "PREMIUM" : "FREE"; color: modelData.premium ? "#FF6BF5" : Theme.turquoise; font { pixelSize: 10; bold: true; letterSpacing: 1 } }
                                }
                                Text { anchors.verticalCenter: parent.verticalCenter; text: modelData.kind; color: Theme.muted; font { pixelSize: 10; bold: true; letterSpacing: 1 } }
                            }
                            Text { text: modelData.name; color: Theme.text; font { pixelSize: 15; bold: true } }
                        }
                    }
                    Text {
                        objectName: "passState"
                        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        text: modelData.locked ? "Locked" : modelData.claimable ? "CLAIM" : modelData.ownedBefore ? "Owned" : modelData.claimed ? "Claimed" : modelData.waitsForMatches ? "Play to claim" : ""
                        color: modelData.locked ? Theme.danger : modelData.claimable ? Theme.text : modelData.claimed ? Theme.goldLight : Theme.muted
                        font { pixelSize: 13; bold: true }
                    }
                    TapArea { anchors.fill: parent; enabled: modelData.claimable && !modelData.busy; onClicked: root.presenter.claim(modelData.level) }
                }
            }
        }
        Button { objectName: "ActivateButton"; width: passColumn.width; visible: !root.presenter.hasPass; text: "Get Premium  ·  " + root.presenter.passPrice; onClicked: root.presenter.activatePass() }
        // How many levels to skip, and what that costs.
        Plate {
            objectName: "TierSkipper"
            width: passColumn.width
            height: 64
            visible: root.presenter.skipMax > 0
            colors: [Theme.raised, Theme.card]
            Row {
                anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                spacing: 6
                IconButton { objectName: "skipLess"; anchors.verticalCenter: parent.verticalCenter; icon: "minus"; enabled: root.presenter.skipCount > 0; onClicked: root.presenter.changeSkip(-1) }
                TextField {
                    objectName: "LevelField"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 64
                    centered: true
                    text: root.presenter.skipCount
                    validator: IntValidator { bottom: 0; top: 99 }
                    onEdited: (text) => root.presenter.setSkip(text)
                }
                IconButton { objectName: "skipMore"; anchors.verticalCenter: parent.verticalCenter; icon: "plus"; enabled: root.presenter.skipCount < root.presenter.skipMax; onClicked: root.presenter.changeSkip(1) }
                Text { objectName: "CostText"; anchors.verticalCenter: parent.verticalCenter; text: root.presenter.skipCostText; color: Theme.goldLight; font { pixelSize: 14; bold: true } }
            }
            Button { objectName: "BuyButton"; anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter } compact: true; visible: root.presenter.skipCount > 0; text: "Skip"; onClicked: root.presenter.skip() }
        }
    }
}
