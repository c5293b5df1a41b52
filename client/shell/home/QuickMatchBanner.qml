// The invitation to a game's quick match, at the top of the home page.
import QtQuick
import Pelmix.Ui

TapArea {
    id: banner

    required property string type
    required property string name
    required property string iconUrl

    objectName: "quickMatch:" + type
    height: 150

    Plate {
        anchors.fill: parent
        radius: 20
        scale: banner.pressed ? 0.985 : 1
        colors: [Qt.lighter(Theme.felt, 1.1), Theme.feltDeep]

        Rectangle { anchors.fill: parent; radius: parent.radius; color: "transparent"; border.color: Theme.alpha(Theme.gold, 0.45) }
        Pattern { anchors.margins: 6; opacity: 0.1 }
        Item {
            id: art
            anchors { right: parent.right; rightMargin: 22; verticalCenter: parent.verticalCenter }
            width: 100
            height: 100

            Rectangle { anchors { fill: parent; margins: -6 } radius: 29; color: Theme.alpha(Theme.gold, 0.3) }
            Picture { anchors.fill: parent; source: banner.iconUrl }
        }
        Column {
            anchors { left: parent.left; leftMargin: 20; right: art.left; rightMargin: 12; verticalCenter: parent.verticalCenter }

            Label { width: parent.width; text: "یک دست " + banner.name + " بزنیم؟"; size: 21; bold: true }
            Label { width: parent.width; text: "حریف و یار در چند ثانیه"; size: Theme.small; color: Theme.alpha(Theme.text, 0.8) }
            Item { width: 1; height: 8 }
            Button { objectName: "start"; anchors.left: parent.left; compact: true; icon: "flash"; text: "بازی سریع"; onClicked: mouse => banner.clicked(mouse) }
        }
    }
}
