// The window of a new level: the app's pop-up with the level's badge and number, its name, and a way on. A tap
// outside it or Back closes it too.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.ShooterRoom

Item {
    id: window

    required property ZorvLevelUpWindow presenter

    anchors.fill: parent

    Dialog {
        open: window.presenter.number > 0
        title: "سطح تازه!"
        onDismissed: window.presenter.close()

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72; height: 72; radius: 18
            color: Theme.gold
            Text {
                objectName: "levelNumber"
                anchors.centerIn: parent
                text: window.presenter.number
                color: Theme.inkOnGold
                font.pixelSize: 34
                font.bold: true
            }
        }
        Label { objectName: "levelName"; width: parent.width; text: window.presenter.levelName; bold: true; centered: true; wrap: true }

        buttons: Button { objectName: "levelUpClose"; Layout.fillWidth: true; text: "ادامه"; onClicked: window.presenter.close() }
    }
}
