// The challenge: the challenger against the claimer, and once the card is seen, who won.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Coup

Plate {
    id: banner

    required property CoupTable presenter

    objectName: "challengeBanner"
    visible: presenter.challengeOpen
    width: Math.min(parent.width - 24, 300)
    height: 118
    radius: 16
    colors: ["#1f2a44"]
    borderColor: Theme.danger
    thickness: 1.5

    PopIn { target: banner }
    Label { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 } text: "چالش"; size: Theme.title; bold: true; color: Theme.danger }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 6 }
        spacing: 16
        // The challenger stands on the reading side.
        LayoutMirroring.enabled: true

        Repeater {
            model: [
                { "id": banner.presenter.challenger, "name": banner.presenter.challengerName, "mark": 0 },
                { "id": banner.presenter.challenged, "name": banner.presenter.challengedName, "mark": 1 }
            ]
            Column {
                required property var modelData
                spacing: 2
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 44
                    height: 44
                    SeatAvatar { anchors.fill: parent; userId: modelData.id; name: modelData.name; size: 44; opensProfile: false }
                    Rectangle {
                        objectName: "result" + modelData.mark
                        anchors { right: parent.right; bottom: parent.bottom; margins: -4 }
                        visible: banner.presenter.challengeResult >= 0
                        width: 22
                        height: 22
                        radius: 11
                        color: banner.presenter.challengeResult === modelData.mark ? Theme.success : Theme.danger
                        Icon { anchors.centerIn: parent; name: banner.presenter.challengeResult === modelData.mark ? "check" : "close"; size: 15; color: "white" }
                    }
                }
                Label { anchors.horizontalCenter: parent.horizontalCenter; width: 96; text: modelData.name; size: 11; centered: true }
            }
        }
    }
    Icon { anchors { centerIn: parent; verticalCenterOffset: 6 } name: "magnify"; size: 30; color: Theme.goldLight; visible: banner.presenter.challengeResult < 0 }
}
