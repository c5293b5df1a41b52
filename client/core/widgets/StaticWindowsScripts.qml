// A card with a fixed message.
import QtQuick
import Pelmix.Ui

Card {
    property alias textVorodi: objText.text

    implicitHeight: objText.height + 24

    Label { id: objText; anchors.centerIn: parent; width: parent.width - 28; size: Theme.small; centered: true; wrap: true }
}
