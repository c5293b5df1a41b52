// The content of the client's window: the view of every screen that is showing.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

Item {
    id: root

    required property ViewStack presenter

    anchors.fill: parent

    Repeater {
        model: root.presenter.views

        ScreenView {
            required property Presenter shown
            required property int depth
            required property bool covered

            screen: shown
            z: depth
            visible: wanted && !covered
        }
    }
}
