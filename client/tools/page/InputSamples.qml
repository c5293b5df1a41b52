// Samples of input: a growing field, a round counter, the microphone, and a chat box that talks to nobody.
import QtQuick
import Pelmix.Ui
import Pelmix.Tools
import Pelmix.Lobby

Section {
    id: section

    required property DeveloperPage presenter

    objectName: "inputSamples"
    title: "ورودی‌ها"
    gap: 8

    ResizeInput { objectName: "resizeinput"; anchors.left: parent.left; maximumWidth: parent.width; placeholder: "با نوشتن بزرگ می‌شوم" }
    Row {
        spacing: Theme.gap

        Slider { id: rounds; objectName: "rounds"; to: 2; step: 1; onMoved: picked => { value = picked; section.presenter.Report("textUpdate " + picked) } }
        RoundCountLabel { objectName: "textscriiptround"; height: rounds.height; slider: rounds; choices: section.presenter.RoundChoices(); bold: true }
        TalkButton { onTalkingChanged: microphone.Flip() }
        PushToTalkBtn { id: microphone }
    }
    ListView {
        id: chatBox
        objectName: "chatmanager"

        property string msg

        function msgTv(text: string) {
            section.presenter.Report("msgvorodi  " + text)
            model.append({ line: text })
            copyt.restart()
        }
        function sendMsgToRooom() {
            msg = message.text
            message.text = ""
            message.input.forceActiveFocus()
        }

        width: parent.width
        height: Math.min(contentHeight, 72)
        clip: true
        model: ListModel {}
        delegate: Label { required property string line; width: chatBox.width; text: line; size: Theme.small }

        Timer { id: copyt; interval: 200; onTriggered: chatBox.positionViewAtEnd() }
    }
    TextField {
        id: message
        objectName: "message"

        // Where the caret stood when the field was selected.
        property int cp: 0

        width: parent.width
        placeholder: "پیام آزمایشی"
        onActiveFocusChanged: if (activeFocus) cp = input.cursorPosition

        Connections {
            target: section.presenter
            enabled: holdKeyboard.checked

            function onFrame() { message.input.forceActiveFocus() }
        }
    }
    Flow {
        width: parent.width
        spacing: 6

        MethodButton { text: "برداشتن پیام"; target: chatBox; methods: ["sendMsgToRooom"] }
        MethodButton { text: "نمایش پیام"; target: chatBox; methods: ["msgTv"]; methodArguments: [chatBox.msg] }
        Button {
            objectName: "openkey"
            compact: true
            kind: Button.Secondary
            text: "صفحه‌کلید"
            onClicked: {
                message.text = ""
                message.input.forceActiveFocus()
                Qt.inputMethod.show()
            }
        }
    }
    Switch { id: holdKeyboard; objectName: "inputholderrrrrrr"; width: parent.width; text: "باز ماندن صفحه‌کلید در هر فریم"; onToggled: on => checked = on }
}
