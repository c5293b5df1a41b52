// The timed notice. A short one floats over the screen and lets clicks through; a long one is a dialog that can be closed.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client

Item {
    id: notice

    required property WindoseScripts presenter

    component Message: Column {
        property WindoseScripts presenter

        spacing: 10

        Picture { anchors.horizontalCenter: parent.horizontalCenter; visible: parent.presenter.icon !== ""; width: 64; height: 64; source: parent.presenter.icon }
        Label { objectName: "text"; width: parent.width; text: parent.presenter.text; digits: true; centered: true; wrap: true }
    }

    Card {
        id: toast
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -parent.height * 0.16
        visible: !notice.presenter.closeButton
        width: Math.min(parent.width - 64, 330)
        height: message.height + 36
        radius: 18
        color: Theme.raised
        border { color: Theme.gold; width: 1.5 }
        onVisibleChanged: if (visible) entrance.restart()

        Rectangle { z: -1; anchors { fill: parent; margins: -5 } radius: 23; color: Theme.alpha(Theme.ground, 0.55) }
        Message { id: message; anchors.centerIn: parent; width: parent.width - 36; presenter: notice.presenter }
        // A short swell, from a size that already reads: a game's result is read from its first frame.
        NumberAnimation on scale { id: entrance; from: 0.9; to: 1; duration: 250; easing.type: Easing.OutBack }
    }
    Dialog {
        open: notice.presenter.closeButton
        icon: notice.presenter.icon === "" ? "information-variant" : ""
        onDismissed: notice.presenter.Hide()

        Message { width: parent.width; presenter: notice.presenter }

        buttons: Button { objectName: "close"; Layout.fillWidth: true; kind: Button.Secondary; text: "بستن"; onClicked: notice.presenter.Hide() }
    }
}
