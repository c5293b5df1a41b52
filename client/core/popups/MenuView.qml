// The context menu. Its rows are named "entry0", "entry1"…
import QtQuick
import Pelmix.Ui
import Pelmix.Client

Sheet {
    id: sheet

    required property ContextMenu presenter

    title: presenter.title
    spacing: 0
    onDismissed: presenter.Hide()

    Repeater {
        model: sheet.presenter.entries

        ActionRow {
            required property var modelData
            required property int index

            objectName: "entry" + index
            width: parent ? parent.width : 0
            text: modelData.label
            icon: modelData.icon
            tint: modelData.danger ? Theme.danger : Theme.gold
            onClicked: sheet.presenter.Choose(index)
        }
    }
}
