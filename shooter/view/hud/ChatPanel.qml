// The room chat: its last lines, fading out a few seconds after the last one, and the line editor that the chat keys
// open (Return sends the line, Escape closes it). The lines are plain text.
import QtQuick
import Pelmix.Shooter

Item {
    id: chat

    required property ShooterStage stage
    // Where the keyboard goes back to once the editor closes.
    property Item focusBack: null
    readonly property var match: stage.hud.match
    readonly property bool editing: match.chatOpen || false

    implicitWidth: 380
    implicitHeight: lines.height + (editor.visible ? editor.height + 6 : 0)

    Column {
        id: lines
        anchors.left: parent.left
        anchors.bottom: editor.visible ? editor.top : parent.bottom
        anchors.bottomMargin: editor.visible ? 6 : 0
        width: parent.width
        spacing: 2
        opacity: chat.match.chatAlpha || 0
        Repeater {
            model: chat.match.chat || []
            delegate: Text {
                required property string modelData
                width: lines.width
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "white"
                style: Text.Outline
                styleColor: "#a0141a20"
                font.pixelSize: 13
            }
        }
    }

    HudPanel {
        id: editor
        visible: chat.editing
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: parent.width
        height: 30
        onVisibleChanged: {
            if (visible) {
                line.text = "";
                line.forceActiveFocus();
            } else if (chat.focusBack) {
                chat.focusBack.forceActiveFocus();
            }
        }
        Text {
            id: target
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "[" + (chat.match.chatTarget || "ALL") + "]"
            color: "#ffd75e"
            font.pixelSize: 13
            font.bold: true
        }
        TextInput {
            id: line
            anchors.left: target.right
            anchors.right: parent.right
            anchors.leftMargin: 6
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.pixelSize: 14
            maximumLength: 200
            clip: true
            onAccepted: chat.stage.hud.sendChat(text)
            Keys.onEscapePressed: chat.stage.hud.sendChat("")
        }
    }
}
