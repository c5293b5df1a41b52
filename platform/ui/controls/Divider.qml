// A hairline between the rows of a card.
import QtQuick
import Pelmix.Ui

Rectangle {
    width: parent ? parent.width : 0
    height: 1
    color: Theme.alpha(Theme.line, 0.7)
}
