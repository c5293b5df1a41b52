// One row of the shared list panel.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client

TapArea {
    id: row

    required property string key
    required property string name
    required property string avatarId
    required property string iconUrl
    required property string detail
    required property string tag
    required property string mark
    required property bool online
    required property var buttons
    signal buttonClicked(int index)

    objectName: "row:" + key

    Rectangle { anchors.fill: parent; radius: Theme.radius; color: row.pressed ? Theme.raised : Theme.sunken }
    RowLayout {
        anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
        spacing: 8

        UserAvatar { visible: row.iconUrl === ""; userId: row.avatarId; name: row.name; online: row.online; size: 44 }
        Picture { visible: row.iconUrl !== ""; Layout.preferredWidth: 44; Layout.preferredHeight: 44; source: row.iconUrl }
        Column {
            Layout.fillWidth: true

            Label { width: parent.width; text: row.name; bold: true }
            Row {
                anchors.left: parent.left
                spacing: 6

                Label { visible: text !== ""; text: row.detail; digits: true; size: Theme.caption; color: Theme.muted; width: Math.min(implicitWidth, parent.parent.width) }
                Tag { visible: row.tag !== "" && row.buttons.length > 0; text: row.tag; tint: Theme.gold; height: 18 }
            }
        }
        Icon { objectName: "mark"; visible: name !== ""; name: row.mark; color: Theme.danger }
        Tag { visible: row.tag !== "" && row.buttons.length === 0; text: row.tag; tint: Theme.gold }
        Repeater {
            model: row.buttons

            Button {
                required property string modelData
                required property int index

                objectName: "button" + index
                text: modelData
                compact: true
                kind: index === 0 ? Button.Accent : Button.Secondary
                onClicked: row.buttonClicked(index)
            }
        }
    }
}
