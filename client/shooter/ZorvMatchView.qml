// The page of a handed-over match: the shooter's scene once the hand-off has opened it, and beneath it where the
// player is going.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter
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
    MatchHost {
        id: host
        objectName: "matchHost"
        anchors.fill: parent
        stage: page.presenter.stage
        shown: page.presenter.hubHidden && page.presenter.stage !== null
    }
}
