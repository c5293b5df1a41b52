// The page of a handed-over match: dark while the cover finds the game server, then the shooter's scene.
import QtQuick
import Pelmix.Shooter
import Pelmix.ShooterRoom

Item {
    id: page

    required property ShooterMatchPage presenter

    anchors.fill: parent

    Rectangle { anchors.fill: parent; color: "#0d0f17" }
    MatchHost {
        id: host
        objectName: "matchHost"
        anchors.fill: parent
        stage: page.presenter.stage
        shown: page.presenter.hubHidden && page.presenter.stage !== null
        // The room's in-game bar, with its voice and chat, stays over the match's top corners.
        cornerInset: 52
    }
}
