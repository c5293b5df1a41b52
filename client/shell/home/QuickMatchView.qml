// The quick match: first the level, then the players as they join.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Shell

Sheet {
    id: sheet

    required property AutoPlayManagerClient presenter
    readonly property real rowHeight: 56

    title: "بازی سریع " + presenter.gameName
    onDismissed: presenter.Hide()

    RowLayout {
        width: parent.width
        spacing: 14

        Picture { Layout.preferredWidth: 64; Layout.preferredHeight: 64; source: sheet.presenter.gameIcon }
        Column {
            Layout.fillWidth: true

            Label { width: parent.width; text: sheet.presenter.waiting ? "در جست‌وجوی بازیکن…" : "با چه سطحی بازی می‌کنید؟"; size: 16; bold: true }
            Label { width: parent.width; text: "اگر بازیکنی پیدا نشود، ربات‌ها میز را پر می‌کنند."; size: Theme.caption; color: Theme.muted; wrap: true }
        }
        Label { objectName: "count"; visible: sheet.presenter.waiting; text: sheet.presenter.playerCount; digits: true; size: 20; bold: true; color: Theme.gold }
    }
    Rectangle {
        width: parent.width
        height: 118
        visible: !sheet.presenter.waiting
        radius: Theme.radius
        color: Theme.sunken

        Column {
            anchors.centerIn: parent
            width: parent.width - 24

            Label { objectName: "level"; width: parent.width; text: "سطح " + sheet.presenter.level; digits: true; size: 22; bold: true; centered: true; color: Theme.goldLight }
            Slider {
                objectName: "slider"
                width: parent.width
                height: 38
                enabled: to > 0
                to: sheet.presenter.maxLevel
                step: 1
                value: sheet.presenter.level
                onMoved: value => sheet.presenter.level = value
            }
            Label {
                width: parent.width
                text: sheet.presenter.maxLevel > 0 ? "تا سطح خودتان، " + sheet.presenter.maxLevel + "، می‌توانید انتخاب کنید" : "با هر برد، سطح‌های بالاتر باز می‌شود"
                digits: true
                size: Theme.caption
                centered: true
                color: Theme.muted
            }
        }
    }
    Column {
        width: parent.width
        visible: sheet.presenter.waiting
        spacing: 8
        move: Transition { NumberAnimation { property: "y"; duration: 300; easing.type: Easing.OutCubic } }

        Repeater {
            model: sheet.presenter.players

            Rectangle {
                id: player

                required property string userId
                required property string name
                required property int level

                objectName: "player:" + userId
                width: parent ? parent.width : 0
                height: sheet.rowHeight
                radius: Theme.radius
                color: Theme.raised

                NumberAnimation on scale { from: 0.8; to: 1; duration: 300; easing.type: Easing.OutBack }
                RowLayout {
                    anchors { fill: parent; leftMargin: 10; rightMargin: 12 }
                    spacing: 10

                    UserAvatar { userId: player.userId; name: player.name; size: 40 }
                    Label { Layout.fillWidth: true; text: player.name; bold: true }
                    Tag { text: "سطح " + player.level; tint: Theme.gold }
                }
            }
        }
        Repeater {
            model: Math.max(0, sheet.presenter.seats - sheet.presenter.players.count)

            Rectangle {
                width: parent ? parent.width : 0
                height: sheet.rowHeight
                radius: Theme.radius
                color: Theme.sunken

                Spinner { anchors { left: parent.left; leftMargin: 19; verticalCenter: parent.verticalCenter } size: 22; color: Theme.faint }
                Label { anchors { left: parent.left; leftMargin: 60; verticalCenter: parent.verticalCenter } text: "جای خالی"; color: Theme.faint }
            }
        }
    }

    footer: [
        Button { objectName: "start"; width: parent.width; visible: !sheet.presenter.waiting; icon: "flash"; text: "شروع"; onClicked: sheet.presenter.StartGame() },
        Button { objectName: "leave"; width: parent.width; visible: sheet.presenter.waiting; kind: Button.Secondary; text: "انصراف"; onClicked: sheet.presenter.LeaveInAutoPlay() }
    ]
}
