// A one-of-many group of SelectItems, flowing in rows. The first is chosen at the start.
import QtQuick
import Pelmix.Ui

Flow {
    // The `index` of the chosen item.
    property int selected: 0
    signal picked(int index)

    spacing: 8
}
