// The tools that walk or switch the items of a screen.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby
import Pelmix.Tools

Section {
    id: section

    required property DeveloperPage presenter

    // These tools act each time they are shown.
    function run(tool: Item) {
        tool.visible = true
        tool.visible = false
    }

    objectName: "sceneSamples"
    title: "صحنه و نوشته‌ها"

    Card {
        id: stage
        width: parent.width
        height: 56
        color: Theme.sunken

        FontChanger {
            id: windows
            anchors.fill: parent

            Label { id: first; anchors.centerIn: parent; visible: false; text: "پنجرهٔ اول" }
            Label { id: second; anchors.centerIn: parent; visible: false; text: "پنجرهٔ دوم" }
            Label { id: third; anchors.centerIn: parent; text: "پنجرهٔ سوم" }
        }
        TapArea { id: stageInput; anchors.fill: parent; onClicked: menus.Back() }
        ChatButton { id: chat; anchors.verticalCenter: parent.verticalCenter; unread: true; onClicked: section.run(hider) }
        IconHider { id: hider; visible: false; targets: [chat] }
        MenuManager { id: menus; windowsList: [first, second, third] }
        ShowScene { id: scene; mainCamera: stage; canvas: windows; eventSystem: stageInput }
    }
    Flow {
        width: parent.width
        spacing: 6

        MethodButton { text: "پنجرهٔ قبلی"; target: menus; methods: ["Back"]; objectName: "previousWindow" }
        MethodButton { text: "روشن"; target: scene; methods: ["Active"] }
        MethodButton { text: "خاموش"; target: scene; methods: ["Disable"] }
        MethodButton { text: "پشتهٔ صفحه‌ها"; target: section.presenter; methods: ["ShowPageStack"] }
        Tool { objectName: "changeFont"; text: "قلم نسخ"; onClicked: windows.newFont = "Noto Naskh Arabic" }
        Tool {
            objectName: "findTexts"
            text: "شمارش نوشته‌ها"
            onClicked: {
                section.run(finder)
                section.presenter.Report(finder.allText.length + " labels")
            }
        }
        Tool { objectName: "exportWrap"; text: "ذخیرهٔ شکستن خط"; onClicked: section.run(exporter) }
        Tool { objectName: "importWrap"; text: "اعمال شکستن خط"; onClicked: section.run(importer) }
    }
    FindAllText { id: finder; visible: false; stageObject: windows }
    WrapSettingsExporter { id: exporter; visible: false; enable: true; dataFolder: section.presenter.dataFolder }
    WrapSettingsImporter { id: importer; visible: false; enable: true; dataFolder: section.presenter.dataFolder }

    component Tool: Button { compact: true; kind: Button.Secondary }
}
