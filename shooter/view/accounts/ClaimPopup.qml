// The pop-up of a claimed reward, with its sound.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Plate {
    id: root

    required property ShooterShopScreens presenter

    objectName: "ClaimPopup"
    height: 120
    visible: root.presenter.claimedName !== ""
    scale: visible ? 1 : 0
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutBack } }
    colors: [Theme.card, Theme.sunken]
    borderColor: Theme.gold
    thickness: 2
    RevealWhenShown {}
    Column {
        anchors.centerIn: parent
        spacing: 8
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "REWARD CLAIMED"; color: Theme.gold; font { pixelSize: 14; bold: true; letterSpacing: 2 } }
        Text { objectName: "claimedName"; anchors.horizontalCenter: parent.horizontalCenter; text: root.presenter.claimedName; color: Theme.text; font { pixelSize: 20; bold: true } }
    }

    Connections {
        target: root.presenter
        function onClaimed() { Ui.play("win") }
    }
}
