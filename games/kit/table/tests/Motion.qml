import QtQuick
import Pelmix.Kit

TablePage {
    id: page

    required property CardMotion presenter

    Felt { id: felt; anchors { fill: parent; margins: 20 } }
    CardSpot { motion: page.presenter; over: cards; name: "deck"; width: 50; anchors.centerIn: felt }
    CardSpot { motion: page.presenter; over: cards; name: "north"; width: 30; tilt: 180; anchors { horizontalCenter: felt.horizontalCenter; top: felt.top } }
    CardSpot { motion: page.presenter; over: cards; name: "south"; width: 70; anchors { horizontalCenter: felt.horizontalCenter; bottom: felt.bottom } }
    CardSpot { motion: page.presenter; over: cards; name: "trick"; width: 64; tilt: 8; x: felt.width / 2; y: felt.height / 2 + 60 }
    CardLayer { id: cards; anchors.fill: parent; motion: page.presenter }
}
