// Takes the search box's place while conversations are selected. The Back key leaves the selection.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Chat.Lists

Card {
    id: bar

    required property ChatListSelectionController selection
    readonly property int count: selection.selected.length
    readonly property bool dismissible: true
    signal dismissed

    objectName: "selection"
    visible: selection.selecting
    color: Theme.raised
    onVisibleChanged: Stage.setOverlayOpen(bar, visible)
    onCountChanged: beat.pulse(1.12)
    onDismissed: selection.ExitSelection()

    PopIn { target: bar }
    ScaleAnim { id: beat; target: counter }
    RowLayout {
        anchors { fill: parent; leftMargin: 14; rightMargin: 4 }
        spacing: 0

        Label { id: counter; objectName: "count"; text: bar.count + " انتخاب شده"; digits: true; size: 14; bold: true }
        Item { Layout.fillWidth: true }
        Button { objectName: "all"; kind: Button.Ghost; compact: true; text: "انتخاب همه"; onClicked: bar.selection.OnSelectAll() }
        Button { objectName: "delete"; kind: Button.Danger; compact: true; text: "حذف"; onClicked: bar.selection.OnDeleteSelected() }
        Button { objectName: "cancel"; kind: Button.Ghost; compact: true; text: "انصراف"; onClicked: bar.dismissed() }
    }
}
