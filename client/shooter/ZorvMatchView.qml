// The page of a handed-over match. Beneath the shooter's scene it shows where the player is going.
import QtQuick
import Pelmix.Ui
import Pelmix.ShooterRoom

Item {
    id: page

    required property ZorvMatchPage presenter

    anchors.fill: parent

    Rectangle { anchors.fill: parent; color: "#0d0f17" }
    Label {
        objectName: "going"
        anchors.centerIn: parent
        width: parent.width - 40
        text: "در حال ورود به بازی…"
        size: Theme.title
        centered: true
        color: Theme.muted
    }
}
