// A raised slate surface.
import QtQuick
import Pelmix.Ui

Rectangle {
    radius: Theme.radius
    color: Theme.card
    border.width: 1
    border.color: Theme.alpha(Theme.line, 0.6)
}
