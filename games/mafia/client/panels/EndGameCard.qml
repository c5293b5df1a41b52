// The winners, then every player with his role and score.
import QtQuick
import Pelmix.Ui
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

    Side { objectName: "others"; heading: "مافیا و مستقل"; tint: Theme.danger; model: card.panels.others }
    Side { objectName: "citizens"; heading: "شهروندان"; tint: Theme.success; model: card.panels.citizens }
}
