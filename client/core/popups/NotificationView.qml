// The banner at the top. It takes clicks only when it has something to do with them.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

Item {
    id: view

    required property NotificationPopup presenter

    onVisibleChanged: if (visible) entrance.restart()

    Card {
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 2 * Theme.margin
        height: Math.max(52, label.height + 20)
        color: Theme.raised
        border.color: Theme.turquoise

        NumberAnimation on y { id: entrance; from: -60; to: 70; duration: Theme.smooth; easing.type: Easing.OutCubic }
        Icon { anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter } name: "bell-ring"; color: Theme.turquoise }
        Label {
            id: label
            objectName: "text"
            anchors { left: parent.left; leftMargin: 48; right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
            text: view.presenter.text
            size: 14
            markup: true
            wrap: true
        }
        TapArea { objectName: "open"; anchors.fill: parent; visible: view.presenter.clickable; onClicked: view.presenter.Click() }
    }
}
