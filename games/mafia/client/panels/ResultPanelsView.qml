// Whichever of the table's telling panels is uppermost.
import QtQuick
import Pelmix.Ui
import Pelmix.MafiaRoles
import Pelmix.MafiaPanels

Overlay {
    id: view

    required property ResultPanels presenter

    onDismissed: presenter.CloseTopPanel()

    Loader {
        anchors.fill: parent
        sourceComponent: [null, killedRolls, win, endGame, help][view.presenter.shown]
    }
    Component {
        id: help
        RoleHelpCard { objectName: "roleHelp"; roll: view.presenter.helpRoll; onClosed: view.dismissed() }
    }
    Component {
        id: killedRolls
        KilledRollsCard { objectName: "killedRolls"; panels: view.presenter; onClosed: view.dismissed() }
    }
    Component {
        id: win
        EmblemCard { objectName: "win"; roll: view.presenter.winRoll; icon: "trophy"; title: view.presenter.winText; onClosed: view.dismissed() }
    }
    Component {
        id: endGame
        EndGameCard { objectName: "endGame"; panels: view.presenter; onClosed: view.dismissed() }
    }
}
