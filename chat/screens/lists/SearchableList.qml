// A list of edge-to-edge rows that tells a search without result from a list without rows.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Lists

List {
    id: list

    required property ListSearchFilter filter
    property string noRowsIcon
    property string noRowsText
    property string noRowsDetail
    property bool restsAtTop: true

    // A ListView holds on to its first visible row, which would leave a row that arrives above it out of sight.
    function keepTop() {
        if (restsAtTop && !moving)
            positionViewAtBeginning()
    }

    anchors.fill: parent
    padding: 0
    spacing: 0
    emptyIcon: filter.filtering ? "magnify" : noRowsIcon
    emptyText: filter.filtering ? "چیزی پیدا نشد" : noRowsText
    emptyDetail: filter.filtering ? "" : noRowsDetail

    Connections {
        target: list.model
        function onRowsAboutToBeInserted() { list.restsAtTop = list.atYBeginning }
        function onRowsAboutToBeMoved() { list.restsAtTop = list.atYBeginning }
        function onRowsInserted() { Qt.callLater(list.keepTop) }
        function onRowsMoved() { Qt.callLater(list.keepTop) }
    }
}
