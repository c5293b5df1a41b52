// The toast's pill, above the place of a composer.
import QtQuick
import Pelmix.Ui
import Pelmix.ChatKit

Item {
    id: toast

    required property ToastManager presenter

    function follow() {
        fade.play(1 - presenter.alpha, presenter.alpha, presenter.fadeSeconds, Easing.Linear)
    }

    Component.onCompleted: follow()

    Connections { target: toast.presenter; function onChanged() { toast.follow() } }
    CanvasGroupFade { id: fade; target: pill }
    Card {
        id: pill
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 96 }
        width: label.width + 36
        height: label.height + 22
        radius: 21
        color: Theme.raised
        border.color: Theme.alpha(Theme.gold, 0.5)

        Label {
            id: label
            objectName: "text"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, toast.width - 84)
            text: toast.presenter.message
            size: 14
            centered: true
            wrap: true
        }
    }
}
