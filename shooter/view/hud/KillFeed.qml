// The kill feed: a kill reads killer (in his team's colour), the weapon's icon or name, the head-shot mark and the
// victim; a notice is its own text. Names are drawn as plain text; a notice comes as rich text made by the stage.
import QtQuick
import Pelmix.Shooter

Column {
    id: feed

    required property ShooterStage stage
    // The newest lines it shows, fewer where the touch canvas's buttons stand below it.
    property int maxRows: 6

    spacing: 4
    Repeater {
        model: feed.stage.killFeedRows.slice(-feed.maxRows)
        delegate: HudPanel {
            id: feedLine
            required property var modelData
            readonly property bool kill: modelData.kill === true
            anchors.right: parent.right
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
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: feedLine.modelData.left ?? ""
                    textFormat: Text.PlainText
                    color: feedLine.modelData.color || "white"
                    font.pixelSize: 14
                    font.bold: true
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
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: feedLine.modelData.right ?? ""
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 14
                }
            }
        }
    }
}
