// Marks its parent as a place that the app's timed notices keep clear of while it shows, such as a player's seat at a
// table: a notice that would cover it moves above or below it.
import QtQuick
import Pelmix.Ui

Item {
    id: mark

    readonly property Item kept: parent

    onVisibleChanged: Stage.setNoticeClear(kept, visible)
    Component.onCompleted: Stage.setNoticeClear(kept, visible)
    Component.onDestruction: Stage.setNoticeClear(kept, false)
}
