// A column that scrolls when it is too tall. Children take `width: parent.width`.
import QtQuick
import Pelmix.Ui

Flickable {
    id: flickable

    property real padding: Theme.margin
    property alias spacing: column.spacing
    default property alias content: column.data

    implicitHeight: contentHeight
    contentHeight: column.height + 2 * padding
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height
    clip: true

    Column { id: column; x: flickable.padding; y: flickable.padding; width: flickable.width - 2 * x; spacing: 12 }
    ScrollMark { flickable: flickable }
}
