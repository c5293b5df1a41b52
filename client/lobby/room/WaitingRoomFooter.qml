// What the player can do next in the waiting room: sit, get ready, stand up, start, talk and send a sticker.
import QtQuick
import Pelmix.Ui
import QtQuick.Layouts
import Pelmix.Lobby

Column {
    id: footer

    required property RoomManager presenter
    signal stickersWanted

    width: parent.width
    spacing: Theme.gap

    Label {
        objectName: "hint"
        width: parent.width
        visible: !footer.presenter.canStart
        wrap: true
        text: !footer.presenter.seated ? "برای بازی، روی یک صندلی خالی بزنید"
            : footer.presenter.canAddRobot && footer.presenter.hasFreeSeat ? ["برای افزودن ربات، روی یک صندلی خالی بزنید", footer.presenter.actions.RobotNote()].filter(line => line).join("\n")
            : footer.presenter.ready ? footer.presenter.waitingFor : "هر وقت خواستید، اعلام آمادگی کنید"
        centered: true
        size: footer.presenter.seated ? Theme.caption : Theme.body
        color: footer.presenter.seated ? Theme.muted : Theme.gold
    }
    Button { objectName: "start"; width: parent.width; visible: footer.presenter.canStart; icon: "play"; text: "شروع بازی"; onClicked: footer.presenter.actions.StartGameM() }
    RowLayout {
        width: parent.width
        visible: footer.presenter.seated
        spacing: 8

        Button {
            objectName: "setReady"
            Layout.fillWidth: true
            kind: footer.presenter.ready ? Button.Secondary : Button.Primary
            icon: footer.presenter.ready ? "" : "check"
            text: footer.presenter.ready ? "لغو آمادگی" : "آماده‌ام"
            onClicked: footer.presenter.actions.SetOk()
        }
        Button { objectName: "standUp"; kind: Button.Secondary; text: "برخاستن"; onClicked: footer.presenter.actions.barkhastan() }
        IconButton { objectName: "stickers"; icon: "emoticon"; size: 50; fill: Theme.raised; color: Theme.gold; onClicked: footer.stickersWanted() }
        TalkButton {
            size: 50
            silenced: footer.presenter.silenced
            onTalkingChanged: talking ? footer.presenter.talk.StartVoice() : footer.presenter.talk.EndVoice()
        }
    }
}
