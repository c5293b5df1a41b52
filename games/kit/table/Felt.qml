// A green table with a wooden rim and a medallion.
import QtQuick
import Pelmix.Ui

Plate {
    id: rim

    radius: Math.min(width, height) * 0.36
    borderColor: "#2a170a"
    thickness: 1.5
    colors: ["#8a5a2e", "#4f2e14"]

    Plate {
        anchors { fill: parent; margins: 10 }
        radius: rim.radius - 10
        borderColor: Theme.feltDeep
        thickness: 3
        colors: [Qt.darker(Theme.felt, 1.25), Qt.lighter(Theme.felt, 1.12), Qt.darker(Theme.felt, 1.35)]
    }
    Plate { anchors { fill: parent; margins: 24 } radius: rim.radius - 24; thickness: 1; borderColor: Theme.alpha(Theme.gold, 0.3) }
    Picture { anchors.centerIn: parent; width: Math.min(rim.width, rim.height) * 0.62; height: width; source: "art/medallion.svg"; opacity: 0.13 }
}
