// The scenario editor: the roles of one side at a time, each with its counter.
import QtQuick
import Pelmix.Ui
import Pelmix.MafiaRoles
import Pelmix.MafiaEditor

Page {
    id: page

    required property ScenarioEditor presenter

    title: "سناریوی تازه"
    subtitle: "۷ تا ۲۴ نقش؛ شهروندان دست‌کم دو نفر بیشتر از مافیا"
    onBack: presenter.Hide()

    Column {
        id: top
        x: Theme.margin
        y: 12
        width: parent.width - 2 * x
        spacing: Theme.gap

        TextField {
            objectName: "name"
            width: parent.width
            icon: "pencil"
            placeholder: "نام سناریو"
            maximumLength: 40
            text: page.presenter.senarioName
            onEdited: typed => page.presenter.senarioName = typed
        }
        Tabs {
            width: parent.width
            titles: ["مافیا", "شهروند", "مستقل"]
            counts: page.presenter.columnCounts
            current: page.presenter.column
            onCurrentChanged: roles.positionViewAtBeginning()
            onSelected: index => page.presenter.column = index
        }
    }
    List {
        id: roles
        anchors { fill: parent; topMargin: top.y + top.height + 4 }
        spacing: 6
        model: page.presenter.rows
        add: null
        displaced: null

        delegate: Card {
            id: row

            required property int roll
            required property int count

            objectName: "role:" + roll
            width: ListView.view.rowWidth
            height: 62
            border.color: count > 0 ? Roles.colorOf(roll) : Theme.alpha(Theme.line, 0.6)

            TapArea {
                objectName: "help"
                anchors { left: parent.left; right: counter.left; top: parent.top; bottom: parent.bottom }
                onClicked: page.presenter.HelpOrInfo(row.roll)

                RoleEmblem { id: emblem; anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter } roll: row.roll; size: 50 }
                Column {
                    anchors { left: emblem.right; leftMargin: 10; right: parent.right; verticalCenter: parent.verticalCenter }

                    Label { width: parent.width; text: Roles.nameOf(row.roll); bold: true; color: row.count > 0 ? Theme.success : Theme.text }
                    Row {
                        anchors.left: parent.left
                        spacing: 3
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "information-outline"; size: 14; color: Theme.muted }
                        Label { text: "قابلیت"; size: Theme.caption; color: Theme.muted }
                    }
                }
            }
            Stepper {
                id: counter
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                value: row.count
                onMoved: count => page.presenter.SetCount(row.roll, count)
            }
        }
    }
    footer: [
        Chip { objectName: "preview"; width: parent.width; icon: "eye"; text: page.presenter.infoText; onClicked: page.presenter.ShowSelectedRolls() },
        Button { objectName: "save"; width: parent.width; text: "ذخیرهٔ سناریو"; onClicked: page.presenter.MakeSenario() }
    ]
}
