// The quiet eight-pointed tile pattern of headers and tables. Fills its parent.
import QtQuick

Image {
    anchors.fill: parent
    source: Qt.resolvedUrl("art/tile.svg")
    fillMode: Image.Tile
    opacity: 0.08
}
