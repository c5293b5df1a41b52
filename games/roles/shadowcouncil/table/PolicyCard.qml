// A policy card, Liberal or Fascist, face up.
import QtQuick
import Pelmix.Ui

Plate {
    id: card

    property string party: "Liberal"
    readonly property bool fascist: party === "Fascist"

    implicitWidth: 64
    implicitHeight: 90
    radius: 10
    colors: fascist ? ["#c8453b", "#7d1f1a"] : ["#4f8ff0", "#1f4f9e"]
    borderColor: fascist ? "#ffb3a8" : "#b8d4ff"
    thickness: 1.5

    Column {
        anchors.centerIn: parent
        spacing: 4
        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: card.fascist ? "sword" : "scale-balance"; size: Math.min(30, card.width * 0.45); color: "white" }
        // A card on a board's narrow slot is told by its colour and icon; its word would run into the next one.
        Label { anchors.horizontalCenter: parent.horizontalCenter; visible: card.width >= 58; text: card.fascist ? "فاشیست" : "لیبرال"; size: Theme.caption; bold: true; color: "white" }
    }
}
