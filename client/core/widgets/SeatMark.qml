// A small round mark on a corner of a seat's picture.
import QtQuick
import Pelmix.Ui

Rectangle {
    property alias icon: glyph.name

    anchors.margins: -4
    width: 22
    height: 22
    radius: 11
    border { color: Theme.ground; width: 2 }

    Icon { id: glyph; anchors.centerIn: parent; size: 13; color: Theme.ground }
}
