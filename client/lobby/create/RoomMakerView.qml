// The room-creation panel: the game's own controls, the least level, and the room's three switches.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Overlay {
    id: view

    required property RoomMaker presenter

    onDismissed: presenter.Hide()

    ParallelAnimation {
        running: view.visible

        NumberAnimation { target: panel.anchors; property: "verticalCenterOffset"; from: 100; to: 0; duration: 500; easing.type: Easing.OutCubic }
        NumberAnimation { target: panel; property: "scale"; from: 0.2; to: 1; duration: 500; easing { type: Easing.OutElastic; amplitude: 1; period: 0.3 } }
        NumberAnimation { target: panel; property: "rotation"; from: 10; to: 0; duration: 400; easing.type: Easing.OutQuad }
        NumberAnimation { target: panel; property: "opacity"; from: 0; to: 1; duration: 400; easing.type: Easing.InQuad }
    }
    Card {
        id: panel
        objectName: "panel"
        anchors.centerIn: parent
        width: parent.width - 24
        height: heading.height + form.height + confirm.height + Theme.margin + 4
        radius: 22
        color: Theme.ground
        border.color: Theme.line

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        Item {
            id: heading
            width: parent.width
            height: 76

            Picture { id: icon; anchors { left: parent.left; bottom: parent.bottom; leftMargin: Theme.margin; bottomMargin: 4 } width: 54; height: 54; source: view.presenter.icon }
            Column {
                anchors { left: icon.right; leftMargin: 12; right: close.left; verticalCenter: icon.verticalCenter }

                Label { objectName: "title"; width: parent.width; text: view.presenter.title; size: Theme.title; bold: true }
                Label { width: parent.width; text: view.presenter.gamerCount + " صندلی"; digits: true; size: Theme.caption; color: Theme.muted }
            }
            IconButton {
                id: close
                objectName: "close"
                anchors { right: parent.right; rightMargin: 10; verticalCenter: icon.verticalCenter }
                icon: "close"
                size: 32
                fill: Theme.raised
                color: Theme.muted
                onClicked: view.dismissed()
            }
        }
        ScrollColumn {
            id: form
            anchors.top: heading.bottom
            width: parent.width
            height: Math.min(implicitHeight, view.height - heading.height - confirm.height - 3 * Theme.margin)
            padding: 12
            spacing: 8

            Section {
                title: "قوانین بازی"
                visible: view.presenter.controls.count > 0 || view.presenter.hasGameSettings
                gap: 0

                Repeater {
                    model: view.presenter.controls

                    FormControlRow { onChosen: chosenValue => view.presenter.SetValue(index, chosenValue) }
                }
                ActionRow {
                    objectName: "gameSettings"
                    width: parent.width
                    visible: view.presenter.hasGameSettings
                    icon: "tune"
                    text: "نقشه و حالت مسابقه"
                    detail: view.presenter.gameSettingsShown
                    chevron: true
                    onClicked: view.presenter.OpenGameSettings()
                }
            }
            Section {
                title: "اتاق"
                gap: 0

                LabelledSlider {
                    objectName: "level"
                    label: "کمترین سطح بازیکن‌ها"
                    shownValue: view.presenter.level > 0 ? view.presenter.level : "آزاد"
                    enabled: view.presenter.ownLevel > 0
                    from: 1
                    to: 20
                    value: view.presenter.levelPosition
                    onMoved: position => view.presenter.SetLevel(position)
                }
                Switch { objectName: "private"; width: parent.width; icon: "lock"; text: "اتاق خصوصی"; checked: view.presenter.isPrivate; onToggled: on => view.presenter.isPrivate = on }
                Switch { objectName: "chat"; width: parent.width; icon: "message-text"; text: "گفتگوی متنی"; checked: view.presenter.hasChat; onToggled: on => view.presenter.hasChat = on }
                Switch { objectName: "voice"; width: parent.width; icon: "microphone"; text: "گفتگوی صوتی"; checked: view.presenter.hasVoice; onToggled: on => view.presenter.hasVoice = on }
            }
        }
        Button {
            id: confirm
            objectName: "confirm"
            anchors { top: form.bottom; topMargin: 4; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 24
            text: view.presenter.confirmText
            onClicked: view.presenter.sendformake()
        }
        // A notice that the form cannot go yet (a topic to choose) stands over the button that was just refused, and
        // so covers neither the heading with its close nor a control that it asks for; taps pass through it.
        NoticeSpot { anchors { fill: confirm; margins: -12 } }
    }
}
