// The player's scenarios, to select or delete, and the buttons that export and import them.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.MafiaEditor

Sheet {
    id: sheet

    required property RoomMakerMafia maker
    readonly property real rowHeight: 72

    title: "سناریوها"
    open: maker.listOpen
    onDismissed: maker.listOpen = false

    List {
        objectName: "list"
        width: parent.width
        height: Math.min(Math.max(count, 3) * (sheet.rowHeight + spacing), sheet.maxContentHeight)
        padding: 0
        spacing: 6
        model: sheet.maker.scenarios
        emptyIcon: "cards"
        emptyText: "سناریویی ندارید"

        delegate: Rectangle {
            id: row

            required property string name
            required property var rolls
            required property bool selected
            required property bool builtIn

            objectName: "scenario:" + name
            width: ListView.view.rowWidth
            height: sheet.rowHeight
            radius: Theme.radius
            color: Theme.sunken
            border.color: selected ? Theme.gold : Theme.line

            ScenarioSummary {
                anchors { fill: parent; margins: 6; leftMargin: 12; rightMargin: Theme.touch + 2 }
                name: row.name
                rolls: row.rolls
                onClicked: sheet.maker.SelectMafiaSenario(row.name)
            }
            IconButton {
                objectName: "delete"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                icon: row.builtIn ? "lock" : "delete"
                size: 34
                color: row.builtIn ? Theme.faint : Theme.danger
                onClicked: sheet.maker.DeleteSenario(row.name)
            }
        }
    }
    footer: [
        RowLayout {
            width: parent.width
            spacing: Theme.gap

            Button { objectName: "export"; Layout.fillWidth: true; kind: Button.Secondary; compact: true; icon: "export"; text: "ذخیره در فایل"; onClicked: sheet.maker.OnExportScenarioClicked() }
            Button { objectName: "import"; Layout.fillWidth: true; kind: Button.Secondary; compact: true; icon: "import"; text: "بارگذاری از فایل"; onClicked: sheet.maker.OnImportScenarioClicked() }
        },
        Label { width: parent.width; text: "بارگذاری، همهٔ سناریوهای این فهرست را جایگزین می‌کند."; centered: true; size: Theme.caption; color: Theme.muted }
    ]
}
