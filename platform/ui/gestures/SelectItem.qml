// One choice of a MultiSelectManager. When a presenter owns the choice, it binds `selected` and answers `picked`.
import QtQuick
import Pelmix.Ui

Chip {
    required property int index
    property MultiSelectManager group: parent as MultiSelectManager

    selected: group !== null && group.selected === index
    onClicked: {
        group.picked(index)
        if (group.selected !== index)
            group.selected = index
    }
}
