// Who has reacted to a message, one pill each.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window
import Pelmix.Client

Row {
    id: row

    required property MessageMenu menu
    required property MessageBubble bubble

    spacing: 4

    Repeater {
        model: row.bubble.reactions

        TapArea {
            id: pill

            required property var modelData

            objectName: "reaction:" + modelData.text
            width: content.width + 12
            height: 28
            onClicked: row.menu.OnReactionAvatarClicked(row.bubble, modelData.userId)

            Rectangle { anchors.fill: parent; radius: height / 2; color: pill.modelData.own ? Theme.alpha(Theme.gold, 0.35) : Theme.alpha(Theme.ground, 0.4) }
            Row {
                id: content

                anchors.centerIn: parent
                spacing: 4

                Label { height: 20; width: Math.min(implicitWidth, 34); text: pill.modelData.text; size: 14 }
                UserAvatar { visible: userId !== ""; size: 20; userId: pill.modelData.userId; name: pill.modelData.name }
            }
        }
    }
}
