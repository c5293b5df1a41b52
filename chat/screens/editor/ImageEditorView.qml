// The picture being edited, between the header's actions and the tools.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Chat.Editor

Overlay {
    id: view

    required property ImageEditorScreen presenter
    readonly property bool cropping: presenter.tool === ImageEditorScreen.Crop

    component Tool: Chip {
        required property int tool

        Layout.fillWidth: true
        Layout.preferredWidth: Theme.touch
        selected: view.presenter.tool === tool
        onClicked: view.presenter.SelectTool(tool)
    }

    onDismissed: presenter.Hide()

    Page {
        title: "ویرایش عکس"
        onBack: view.dismissed()
        actions: [
            IconButton { objectName: "undo"; icon: "undo"; enabled: view.presenter.canUndo; onClicked: view.presenter.Undo() },
            Button { objectName: "done"; compact: true; icon: "check"; text: "تأیید"; onClicked: view.presenter.Confirm() }
        ]
        footer: [
            Item {
                width: parent.width
                height: Theme.touch

                ColorChoices { anchors.centerIn: parent; visible: !view.cropping; editor: view.presenter }
                Button {
                    objectName: "applyCrop"
                    anchors.fill: parent
                    visible: view.cropping
                    enabled: view.presenter.canApplyCrop
                    kind: enabled ? Button.Accent : Button.Secondary
                    text: enabled ? "اعمال برش" : "کادر برش را روی عکس بکشید"
                    onClicked: view.presenter.ApplyCrop()
                }
            },
            RowLayout {
                width: parent.width
                spacing: 8

                Tool { objectName: "draw"; tool: ImageEditorScreen.Draw; icon: "pencil"; text: "قلم" }
                Tool { objectName: "arrow"; tool: ImageEditorScreen.Arrow; icon: "arrow-top-right"; text: "پیکان" }
                Tool { objectName: "crop"; tool: ImageEditorScreen.Crop; icon: "crop"; text: "برش" }
            }
        ]

        EditorCanvas { anchors.fill: parent; editor: view.presenter }
        WidthPanel { anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom } editor: view.presenter }
    }
}
