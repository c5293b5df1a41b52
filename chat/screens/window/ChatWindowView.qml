// A conversation. A room's chat takes only the lower part of the window, so that the game stays in sight.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Item {
    id: view

    required property ChatWindow presenter

    anchors.fill: parent

    MouseArea { objectName: "aboveChat"; anchors.fill: parent; acceptedButtons: Qt.AllButtons; onClicked: view.presenter.Hide(); onWheel: {} }
    Rectangle {
        anchors { fill: parent; topMargin: view.presenter.inGame ? Math.round(view.height * 0.42) : 0 }
        color: Theme.ground

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        Pattern { opacity: 0.035 }
        MessagesView {
            anchors { top: bars.bottom; bottom: composer.top; left: parent.left; right: parent.right }
            chat: view.presenter
        }
        Column {
            id: bars

            width: parent.width

            ConversationHeader { width: parent.width; chat: view.presenter; onMenuWanted: chatMenu.open = true }
            VoiceBarView { width: parent.width; player: view.presenter.voiceBar }
            PinBarView { width: parent.width; pin: view.presenter.pin }
        }
        ComposerBar { id: composer; anchors { bottom: parent.bottom; left: parent.left; right: parent.right } chat: view.presenter }
    }

    ChatMenu { id: chatMenu; chat: view.presenter }
    MessageMenuView { menu: view.presenter.menu }
    ForwardSheet { picker: view.presenter.forward }
    CaptionView { dialog: view.presenter.caption }
    FullImageView { viewer: view.presenter.viewer }
}
