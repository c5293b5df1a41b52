// The winners, then every player with his role and score.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.MafiaRoles
import Pelmix.MafiaPanels

EmblemCard {
    id: card

    required property ResultPanels panels

    component Side: Column {
        property alias heading: heading.text
        property alias tint: heading.color
        property alias model: rows.model

        width: parent.width
        visible: rows.count > 0
        spacing: 4

        Label { id: heading; width: parent.width; size: Theme.small; bold: true }
        Repeater { id: rows; EndGameRow { width: parent.width } }
    }

    roll: panels.winnerRoll
    icon: "trophy"
    title: panels.winnerLine || "نقش‌های بازی"

    Rectangle {
        objectName: "winners"
        width: parent.width
        height: caption.height + winners.height + 30
        visible: card.panels.winners.count > 0
        radius: Theme.radius
        color: Theme.alpha(Theme.gold, 0.1)
        border.color: Theme.alpha(Theme.gold, 0.5)

        Row {
            id: caption
            anchors { left: parent.left; leftMargin: 10; top: parent.top; topMargin: 8 }
            spacing: 6

            Icon { anchors.verticalCenter: parent.verticalCenter; name: "trophy"; size: 18; color: Theme.gold }
            Label { anchors.verticalCenter: parent.verticalCenter; text: "برندگان"; size: Theme.small; bold: true; color: Theme.gold }
        }
        Flow {
            id: winners
            anchors { left: parent.left; right: parent.right; margins: 10; top: caption.bottom; topMargin: 6 }
            spacing: 6

            Repeater {
                model: card.panels.winners

                Column {
                    id: winner
                    required property string userId
                    required property string label
                    objectName: "winner:" + userId
                    width: 52
                    spacing: 2

                    UserAvatar { anchors.horizontalCenter: parent.horizontalCenter; userId: winner.userId; name: winner.label; size: 36; ring: Theme.gold }
                    // Two lines, so that names that begin alike, as the robots' do, still tell apart.
                    Label { objectName: "name"; width: parent.width; text: winner.label; size: Theme.caption; centered: true; wrap: true; maximumLineCount: 2 }
                }
            }
        }
    }
    Side { objectName: "others"; heading: "مافیا و مستقل"; tint: Theme.danger; model: card.panels.others }
    Side { objectName: "citizens"; heading: "شهروندان"; tint: Theme.success; model: card.panels.citizens }
}
