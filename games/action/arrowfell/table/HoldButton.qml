// A round button that tells when it is pressed and when it is let go, for walking and talking.
import QtQuick
import Pelmix.Ui

TapArea {
    id: button

    property string icon
    property color fill: Theme.alpha(Theme.ground, 0.72)
    property bool lit: false
    signal down
    signal up

    implicitWidth: 56
    implicitHeight: 56
    opacity: enabled ? 1 : 0.4
    onPressed: down()
    onReleased: up()
    onCanceled: up()

    Plate {
        anchors.fill: parent
        radius: width / 2
        colors: button.lit ? [Theme.danger, Theme.danger] : button.pressed ? [Theme.raised, Theme.raised] : [button.fill, button.fill]
    }
    Icon { anchors.centerIn: parent; name: button.icon; size: 28; color: Theme.text }
}
