// The base of everything that can be pressed. `held` is a long press or a right click.
import QtQuick
import Pelmix.Ui

MouseArea {
    id: area

    // With `holdable`, a long press gives `held` and no click.
    property bool holdable: false
    property string sound: "tap"
    signal held

    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    pressAndHoldInterval: 500
    onPressAndHold: mouse => {
        mouse.accepted = holdable
        if (holdable)
            held()
    }
    onClicked: Ui.play(sound)

    MouseArea { anchors.fill: parent; visible: area.holdable; acceptedButtons: Qt.RightButton; cursorShape: area.cursorShape; onClicked: area.held() }
}
