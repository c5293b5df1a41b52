// The patterned band at the top of a page.
import QtQuick
import Pelmix.Ui

Rectangle {
    implicitHeight: 64
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.header }
        GradientStop { position: 1; color: "#112242" }
    }

    Pattern {}
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.alpha(Theme.gold, 0.05) }
            GradientStop { position: 0.5; color: Theme.alpha(Theme.gold, 0.55) }
            GradientStop { position: 1; color: Theme.alpha(Theme.gold, 0.05) }
        }
    }
}
