// Under the near seat: the viewer's role, the phase with its timeline, and his buttons.
import QtQuick
import Pelmix.Ui
import Pelmix.MafiaRoles
import Pelmix.Mafia

Card {
    id: bar

    required property MafiaTable presenter
    readonly property var table: presenter.table
    readonly property bool counting: presenter.secondsLeft > 0
    readonly property int roundButtons: (table.likes ? 2 : 0) + (table.stickers ? 1 : 0)
    readonly property real buttonWidth: Math.min(160, (width - 20 - roundButtons * 52) / Math.max(1, presenter.mainButtons.length) - 6)
    signal stickersRequested

    height: 108
    radius: 20
    border.color: Theme.line
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    TapArea {
        id: role
        objectName: "role"
        anchors { left: parent.left; leftMargin: 10 }
        width: roleLabel.width + 46
        height: 46
        enabled: bar.table.role !== 0
        onClicked: bar.presenter.ShowRole(0)

        RoleEmblem { anchors { left: parent.left; verticalCenter: parent.verticalCenter } visible: role.enabled; roll: bar.table.role; size: 34 }
        Icon { anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter } visible: !role.enabled; name: "eye"; color: Theme.muted }
        Label { id: roleLabel; objectName: "myRole"; anchors { left: parent.left; leftMargin: 42; verticalCenter: parent.verticalCenter } text: bar.table.roleLabel; bold: true; size: 14 }
    }
    Label {
        objectName: "caption"
        anchors { right: parent.right; rightMargin: 14; verticalCenter: role.verticalCenter }
        width: Math.min(implicitWidth, bar.width - role.width - 30)
        text: bar.table.caption
        digits: true
        bold: true
        size: 16
        color: Theme.gold
    }
    // Between timed turns the bar rests full, and dim.
    ProgressBar {
        objectName: "timeline"
        x: 14
        y: 46
        width: parent.width - 28
        height: 4
        tint: !bar.counting ? Theme.line : value < 0.2 ? Theme.danger : Theme.gold
        value: bar.counting ? bar.presenter.timeLeft : 1

        Behavior on value { enabled: !bar.counting; NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
    }
    Row {
        id: controls
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 6 }
        height: 46
        spacing: 6

        Repeater {
            model: bar.presenter.mainButtons

            Button {
                required property var modelData
                required property int index
                objectName: "action:" + modelData.name
                width: bar.buttonWidth
                height: 46
                kind: index === 0 ? Button.Primary : Button.Secondary
                text: modelData.label
                icon: modelData.icon
                onClicked: bar.presenter.Press(modelData.name, modelData.player.userId)
            }
        }
        IconButton { objectName: "like"; visible: bar.table.likes; size: 46; icon: "thumb-up"; fill: Theme.raised; color: Theme.success; onClicked: bar.presenter.SendLike(true) }
        IconButton { objectName: "dislike"; visible: bar.table.likes; size: 46; icon: "thumb-down"; fill: Theme.raised; color: Theme.danger; onClicked: bar.presenter.SendLike(false) }
        IconButton { objectName: "sticker"; visible: bar.table.stickers; size: 46; icon: "sticker"; fill: Theme.raised; color: Theme.gold; onClicked: bar.stickersRequested() }
        MafiaPushToTalk { visible: bar.table.pushToTalk; onTalkingChanged: bar.presenter.PushToTalk(talking) }
        Label { height: 46; visible: bar.table.pushToTalk; text: "برای صحبت نگه دارید"; size: Theme.small; color: Theme.muted }
    }
    Label {
        anchors.centerIn: controls
        visible: bar.presenter.mainButtons.length === 0 && !bar.table.stickers && !bar.table.pushToTalk
        text: bar.presenter.isSpectator ? "در حال تماشای بازی هستید" : "برای راهنما، روی نقش خود بزنید"
        size: Theme.small
        color: Theme.faint
    }
}
