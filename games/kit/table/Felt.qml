// A green table with a wooden rim and a medallion.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: rim

    radius: Math.min(width, height) * 0.36
    antialiasing: true
    border { color: "#2a170a"; width: 1.5 }
    gradient: Gradient {
        GradientStop { position: 0; color: "#8a5a2e" }
        GradientStop { position: 1; color: "#4f2e14" }
    }

    Rectangle {
        anchors { fill: parent; margins: 10 }
        radius: rim.radius - 10
        antialiasing: true
        border { color: Theme.feltDeep; width: 3 }
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.darker(Theme.felt, 1.25) }
            GradientStop { position: 0.5; color: Qt.lighter(Theme.felt, 1.12) }
            GradientStop { position: 1; color: Qt.darker(Theme.felt, 1.35) }
        }
    }
    Rectangle { anchors { fill: parent; margins: 24 } radius: rim.radius - 24; color: "transparent"; border.color: Theme.alpha(Theme.gold, 0.3) }
    Picture { anchors.centerIn: parent; width: Math.min(rim.width, rim.height) * 0.62; height: width; source: "art/medallion.svg"; opacity: 0.13 }
}
