// A card that stacks its children, under an optional heading. Children take `width: parent.width`.
import QtQuick
import Pelmix.Ui

Column {
    id: section

    property string title
    property alias gap: body.spacing
    default property alias content: body.data

    width: parent ? parent.width : 0
    spacing: 6

    Label { width: parent.width; visible: text !== ""; text: section.title; size: Theme.small; bold: true; color: Theme.muted; leftPadding: 4; rightPadding: 4 }
    Card {
        width: parent.width
        height: body.height + 20

        Column { id: body; x: 14; y: 10; width: parent.width - 28; spacing: 4 }
    }
}
