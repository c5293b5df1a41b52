// The kill feed: a kill reads killer (in his team's colour), the weapon's icon or name, the head-shot mark and the
// victim (in his); the local player's own name is marked. A notice is its own text. Names are drawn as plain text; a
// notice comes as rich text made by the stage. Each row fades as its time ends, the newest on top.
import QtQuick
import Pelmix.Shooter
import Pelmix.Shooter.LobbyScreens

Column {
    id: feed

    required property ShooterStage stage
    // The newest lines it shows, fewer where the touch canvas's buttons stand below it.
    property int maxRows: 6

    // A name in its team's colour; the local player's on a light band.
    component FeedName: Rectangle {
        id: name
        property string name: ""
        property color tint: "white"
        property bool local: false
        property bool bold: false
        anchors.verticalCenter: parent.verticalCenter
        width: label.implicitWidth + (local ? 8 : 0)
        height: label.implicitHeight + 2
        radius: 3
        color: local ? "#40ffffff" : "transparent"
        Text {
            id: label
            anchors.centerIn: parent
            text: name.name
            textFormat: Text.PlainText
            color: name.tint
            font.pixelSize: 14
            font.bold: name.bold || name.local
        }
    }

    spacing: 4
    Repeater {
        model: feed.stage.hud.killFeedRows.slice(0, feed.maxRows)
        delegate: HudPanel {
            id: feedLine
            required property var modelData
            readonly property bool kill: modelData.kill === true
            anchors.right: parent.right
            opacity: modelData.alpha ?? 1
            width: (kill ? killParts.implicitWidth : notice.implicitWidth) + 16
            height: (kill ? killParts.implicitHeight : notice.implicitHeight) + 8
            Text {
                id: notice
                visible: !feedLine.kill
                anchors.centerIn: parent
                text: feedLine.kill ? "" : feedLine.modelData.text
                textFormat: Text.RichText
                color: "white"
                font.pixelSize: 14
            }
            Row {
                id: killParts
                visible: feedLine.kill
                anchors.centerIn: parent
                spacing: 6
                FeedName {
                    name: feedLine.modelData.left ?? ""
                    tint: feedLine.modelData.color || "white"
                    local: feedLine.modelData.leftLocal === true
                    bold: true
                }
                FeedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: kind !== ""
                    kind: feedLine.modelData.icon ?? ""
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    text: feedLine.kill && feedLine.modelData.icon === "" ? feedLine.modelData.text : ""
                    textFormat: Text.PlainText
                    color: "#d8dde4"
                    font.pixelSize: 13
                }
                FeedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: feedLine.modelData.headShot === true
                    kind: "headshot"
                    tint: "#70abff"
                }
                FeedName {
                    name: feedLine.modelData.right ?? ""
                    tint: feedLine.modelData.rightColor || "white"
                    local: feedLine.modelData.rightLocal === true
                }
            }
        }
    }
}
