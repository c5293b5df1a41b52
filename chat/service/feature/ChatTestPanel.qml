// The developer's chat panel. It is in English, so unlike the rest of the app it runs from left to right.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Service

Item {
    id: root

    required property ChatTestHarness presenter

    // The mark in front keeps a line from left to right when it holds Persian.
    component Caption: Text {
        property string line
        width: parent.width
        text: "\u200e" + line
        textFormat: Text.PlainText
        font.pixelSize: Theme.caption
        color: Theme.muted
        wrapMode: Text.Wrap
    }
    component Action: Button { compact: true; kind: Button.Secondary }

    // A labelled field that edits the presenter's property `key`, with a button after it when `action` is given.
    component Entry: Row {
        id: entry

        required property ChatTestHarness target
        required property string key
        property string label
        property string action
        signal triggered

        width: parent.width
        spacing: 4

        Label { width: 70; height: field.height; visible: text !== ""; text: entry.label; size: Theme.small }
        TextField {
            id: field
            objectName: entry.key
            width: entry.width - (entry.label ? 74 : 0) - (entry.action ? 74 : 0)
            height: 38
            size: Theme.small
            text: entry.target[entry.key]
            onEdited: text => entry.target[entry.key] = text
        }
        Button {
            objectName: entry.action
            anchors.verticalCenter: field.verticalCenter
            width: 70
            visible: entry.action !== ""
            compact: true
            kind: Button.Secondary
            text: entry.action
            onClicked: entry.triggered()
        }
    }

    anchors.fill: parent
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Shortcut { sequence: "F1"; onActivated: root.presenter.showPanel = !root.presenter.showPanel }

    Card {
        objectName: "panel"
        x: 10
        y: 10
        width: parent.width - 20
        height: Math.min(parent.height - 20, content.implicitHeight)
        visible: root.presenter.showPanel
        border.color: Theme.gold

        MouseArea { anchors.fill: parent; onWheel: {} }
        ScrollColumn {
            id: content
            anchors.fill: parent
            padding: 10
            spacing: 3

            Label { width: parent.width; markup: true; text: "<b>VodArav Test Harness</b>  (F1 = toggle)" }
            Label { objectName: "status"; width: parent.width; markup: true; size: Theme.small; text: root.presenter.status }

            Caption { line: "── Private chat (peer را با شناسه پیدا کن) ──" }
            Entry { target: root.presenter; key: "peerId"; label: "Peer id" }
            Entry { target: root.presenter; key: "peerName"; label: "Peer name" }
            Row {
                spacing: 4
                Action { objectName: "openPrivate"; text: "Open private chat"; onClicked: root.presenter.StartPrivate() }
                Action { objectName: "quickSend"; text: "Quick send →"; onClicked: root.presenter.QuickSendPrivate() }
            }

            Caption { line: "── Group ──" }
            Entry { target: root.presenter; key: "groupName"; label: "Name"; action: "Create"; onTriggered: root.presenter.CreateGroup() }
            Entry { target: root.presenter; key: "joinGroupId"; label: "Join id"; action: "Join"; onTriggered: root.presenter.JoinGroup() }
            Column {
                width: parent.width
                visible: root.presenter.lastGroupId !== ""

                Row {
                    spacing: 4
                    Column {
                        width: content.width - 2 * content.padding - 74
                        Label { width: parent.width; size: Theme.small; bold: true; text: "Last group: " + root.presenter.lastGroupName }
                        Caption { objectName: "lastGroupId"; line: root.presenter.lastGroupId }
                    }
                    Action { width: 70; text: "Copy id"; onClicked: root.presenter.CopyGroupId() }
                }
                Flow {
                    width: parent.width
                    spacing: 4
                    Action { text: "Open group chat"; onClicked: root.presenter.OpenGroupChat() }
                    Action { text: "Enter room"; onClicked: root.presenter.EnterRoom() }
                    Action { objectName: "groupSend"; text: "Group send →"; onClicked: root.presenter.QuickSendGroup() }
                }
            }

            Caption { line: "── Quick message text ──" }
            Entry { target: root.presenter; key: "quickText" }

            Caption { line: "── Log ──" }
            ListView {
                objectName: "log"
                width: parent.width
                height: 120
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.presenter.log
                onModelChanged: Qt.callLater(positionViewAtEnd)
                delegate: Caption {
                    required property string modelData
                    width: ListView.view.width
                    line: modelData
                    font.pixelSize: 10
                    color: Theme.text
                }
            }
        }
    }
}
