// The lobby's offline play: the match that this phone hosts, with the button of its pause menu where no touch canvas
// draws its own.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter
import Pelmix.ShooterRoom

Item {
    id: page

    required property ShooterOfflineMatchPage presenter

    anchors.fill: parent
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: "#0d0f17" }
    MatchHost {
        id: host
        objectName: "matchHost"
        anchors.fill: parent
        stage: page.presenter.stage
        shown: page.presenter.stage !== null
    }
    IconButton {
        objectName: "offlineMenu"
        anchors { top: parent.top; left: parent.left; margins: 6 }
        visible: page.presenter.stage !== null && !page.presenter.stage.touch.enabled && !page.presenter.stage.menus.pauseOpen
        icon: "pause"
        fill: "#b0141a20"
        color: "white"
        onClicked: page.presenter.togglePause()
    }
}
