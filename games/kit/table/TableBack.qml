// The table's Back, in the top strip beside the in-game bar's menu: `table.Back()` asks a player whether to leave,
// and takes a spectator back where he came from.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit

IconButton {
    required property QtObject table

    objectName: "tableBack"
    // Clear of the bar's menu in the right-hand corner.
    x: parent.width - width - 52
    y: 4
    icon: "arrow-right"
    fill: Theme.alpha(Theme.ground, 0.72)
    onClicked: table.Back()
}
