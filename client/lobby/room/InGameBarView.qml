// The buttons in the top corners of every table, and the two sheets that they open.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Item {
    id: bar

    required property InGameChatAndVoiceManager presenter
    readonly property color buttonFill: Theme.alpha(Theme.ground, 0.72)

    function closeSheets() {
        menu.open = false
        reactions.open = false
    }

    anchors.fill: parent
    onVisibleChanged: closeSheets()

    IconButton { objectName: "gameMenu"; anchors { left: parent.left; top: parent.top; margins: 5 } icon: "menu"; fill: bar.buttonFill; onClicked: menu.open = true }
    Row {
        anchors { right: parent.right; top: parent.top; margins: 5 }

        IconButton { objectName: "reactions"; visible: bar.presenter.chatButton || bar.presenter.micButton; icon: "emoticon"; fill: bar.buttonFill; color: Theme.gold; onClicked: reactions.open = true }
        ChatButton { visible: bar.presenter.chatButton; fill: bar.buttonFill; unread: bar.presenter.newMessage; onClicked: bar.presenter.OpenChat() }
        TalkButton {
            visible: bar.presenter.micButton
            restingFill: bar.buttonFill
            silenced: bar.presenter.silenced
            onTalkingChanged: talking ? bar.presenter.PressToTalk() : bar.presenter.ReleaseToTalk()
        }
    }
    Sheet {
        id: menu
        objectName: "gameMenuSheet"
        open: false
        title: "منوی بازی"
        spacing: 4
        onDismissed: open = false

        ExtraBars { width: parent.width; extras: bar.presenter.extras }
        RoomSummary { text: bar.presenter.info; color: Theme.sunken }
        MenuRow { objectName: "players"; icon: "account-multiple"; text: "بازیکن‌ها و تماشاگرها"; chevron: true; onClicked: { bar.closeSheets(); bar.presenter.ShowPlayers() } }
        Repeater {
            model: bar.presenter.extras.buttons

            MenuRow {
                required property string name
                required property string label
                required property string glyph
                required property bool inGame

                objectName: name
                visible: inGame
                icon: glyph
                text: label
                onClicked: { bar.closeSheets(); bar.presenter.extras.Press(name) }
            }
        }
        Switch {
            objectName: "private"
            width: parent.width
            visible: bar.presenter.isPlayer
            icon: "lock"
            text: "اتاق خصوصی"
            detail: "کسی نمی‌تواند بازی را تماشا کند."
            checked: bar.presenter.isPrivate
            onToggled: on => bar.presenter.OnSetPrivateAction(on)
        }
        MenuRow {
            objectName: "cancelGame"
            visible: bar.presenter.isPlayer
            icon: "flag"
            tint: Theme.info
            text: "درخواست لغو بازی"
            detail: "با موافقت بیشتر بازیکن‌ها، بازی لغو می‌شود."
            onClicked: { bar.closeSheets(); bar.presenter.Laqv() }
        }
        MenuRow { objectName: "leave"; icon: "logout"; tint: Theme.danger; text: "خروج از بازی"; onClicked: { bar.closeSheets(); bar.presenter.Leave() } }
    }
    Sheet {
        id: reactions
        objectName: "reactionSheet"
        open: false
        title: "شکلک و پیام آماده"
        onDismissed: open = false

        StickerGrid { stickers: bar.presenter.emojis; onChosen: name => { bar.closeSheets(); bar.presenter.SendEmoji(name) } }
        Divider { visible: messages.visible }
        Flow {
            id: messages
            width: parent.width
            visible: bar.presenter.chatButton && bar.presenter.quickMessages.length > 0
            spacing: 6

            Repeater {
                model: bar.presenter.quickMessages

                Button {
                    required property int index
                    required property string modelData

                    objectName: "quickMessage" + index
                    width: Math.min(implicitWidth, messages.width)
                    compact: true
                    kind: Button.Secondary
                    text: modelData
                    onClicked: { bar.closeSheets(); bar.presenter.SendQuickMessage(modelData) }
                }
            }
        }
    }

    component MenuRow: ActionRow { width: parent ? parent.width : 0 }
}
