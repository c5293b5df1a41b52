// The lobby's text chat: a button that opens it, the channels as tabs, the shown channel's lines, and a line to type.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Lobby

Item {
    id: panel

    required property ZorvLobbyChatPanel presenter

    anchors.fill: parent

    IconButton {
        objectName: "chatButton"
        anchors { bottom: parent.bottom; left: parent.left; margins: Theme.margin }
        visible: panel.presenter.connected && !panel.presenter.open
        icon: "forum"
        fill: Theme.raised
        size: 48
        onClicked: panel.presenter.toggle()
    }

    Plate {
        id: card
        objectName: "chatPanel"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.gap }
        height: Math.min(parent.height - 2 * Theme.gap, 420)
        visible: panel.presenter.open
        colors: [Theme.card, Theme.sunken]
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.smooth } }

        Item {
            id: header
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.gap }
            height: 44

            Label {
                objectName: "title"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: "گفتگوی لابی"
                size: Theme.title
                bold: true
            }
            Column {
                anchors { left: close.right; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                Label {
                    objectName: "userId"
                    text: panel.presenter.userIdText
                    size: Theme.caption
                    color: Theme.muted
                }
                Label {
                    objectName: "state"
                    visible: panel.presenter.showState
                    text: panel.presenter.stateText
                    size: Theme.caption
                    color: Theme.turquoise
                }
            }
            IconButton {
                id: close
                objectName: "close"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                icon: "close"
                onClicked: panel.presenter.toggle()
            }
        }

        ListView {
            id: tabs
            objectName: "tabs"
            anchors { top: header.bottom; left: parent.left; right: parent.right; margins: Theme.gap; topMargin: 4 }
            height: 34
            orientation: ListView.Horizontal
            layoutDirection: Qt.RightToLeft
            spacing: 6
            clip: true
            model: panel.presenter.channels

            delegate: TapArea {
                required property string modelData
                required property int index
                readonly property bool chosen: modelData === panel.presenter.selected
                objectName: "tab" + index
                width: tabText.implicitWidth + 24
                height: tabs.height
                onClicked: panel.presenter.showChannel(modelData)

                Plate {
                    anchors.fill: parent
                    radius: height / 2
                    colors: parent.chosen ? [Theme.gold, Theme.goldDeep] : [Theme.raised, Theme.raised]
                }
                Label {
                    id: tabText
                    anchors.centerIn: parent
                    text: panel.presenter.tabTitle(parent.modelData)
                    size: Theme.small
                    bold: parent.chosen
                    color: parent.chosen ? Theme.inkOnGold : Theme.text
                }
            }
        }

        Plate {
            id: lines
            anchors { top: tabs.bottom; bottom: composer.top; left: parent.left; right: parent.right; margins: Theme.gap }
            radius: 10
            colors: [Theme.ground, Theme.ground]

            Label {
                objectName: "channelName"
                anchors { top: parent.top; right: parent.right; margins: 8 }
                text: panel.presenter.channelText
                size: Theme.caption
                bold: true
                color: Theme.faint
            }
            Flickable {
                id: scroller
                anchors { fill: parent; margins: 10; topMargin: 26 }
                clip: true
                contentHeight: shown.height
                contentY: Math.max(0, contentHeight - height)
                flickableDirection: Flickable.VerticalFlick

                Label {
                    id: shown
                    objectName: "lines"
                    width: scroller.width
                    height: implicitHeight
                    text: panel.presenter.currentChannelText
                    markup: true
                    wrap: true
                    size: Theme.small
                    lineHeight: 1.25
                }
            }
        }

        Row {
            id: composer
            anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: Theme.gap }
            height: 48
            spacing: Theme.gap
            layoutDirection: Qt.RightToLeft

            TextField {
                id: input
                objectName: "input"
                width: parent.width - send.width - Theme.gap
                height: parent.height
                placeholder: "پیام، یا \u2066\\help\u2069"
                onAccepted: send.clicked(null)
            }
            Button {
                id: send
                objectName: "send"
                height: parent.height
                compact: true
                text: "ارسال"
                onClicked: {
                    panel.presenter.send(input.text)
                    input.text = ""
                }
            }
        }
    }
}
