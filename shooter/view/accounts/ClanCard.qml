// The player's clan card.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Plate {
    id: root

    required property ShooterShopScreens presenter

    objectName: "clanCard"
    height: 130
    colors: [Theme.card, Theme.sunken]
    borderColor: Theme.line
    thickness: 1
    Column {
        anchors { fill: parent; margins: 18 }
        spacing: 10
        visible: root.presenter.clanName !== ""
        Row {
            spacing: 10
            Text { objectName: "clanTag"; text: "[" + root.presenter.clanTag + "]"; color: root.presenter.clanColor; font { pixelSize: 24; bold: true } }
            Text { objectName: "clanName"; text: root.presenter.clanName; color: Theme.text; font { pixelSize: 24; bold: true } }
        }
        Text { text: "MEMBERS  " + root.presenter.clanMembers; color: Theme.muted; font { pixelSize: 14; bold: true; letterSpacing: 1 } }
        Text { text: "CLAN SCORE  " + root.presenter.clanScore; color: Theme.gold; font { pixelSize: 14; bold: true; letterSpacing: 1 } }
    }
    Text { anchors.centerIn: parent; visible: root.presenter.clanName === ""; text: "You are in no clan yet."; color: Theme.muted; font.pixelSize: 15 }
}
