// The match's banner at the player's first spawn: the map in large letters, the mode and his team, what wins the
// match and the date line; it fades in a moment after the spawn, stays a few seconds and fades out.
import QtQuick
import Pelmix.Shooter

HudPanel {
    id: banner

    required property ShooterStage stage
    readonly property var info: stage.hud.widgets.banner || ({})

    // Kept hidden while something else has its place.
    property bool held: false
    // The widest that the panels beside it leave it; what the mode asks wraps to keep within it.
    property real room: 100000

    visible: info.map !== undefined && !held
    opacity: info.alpha ?? 0
    width: Math.max(260, column.implicitWidth + 40)
    height: column.implicitHeight + 18
    color: "#cc141a20"
    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 6
        width: 3
        radius: 1
        color: "#e0b040"
    }
    Column {
        id: column
        anchors.centerIn: parent
        spacing: 2
        Text {
            objectName: "bannerMap"
            anchors.horizontalCenter: parent.horizontalCenter
            text: banner.info.map || ""
            textFormat: Text.PlainText
            color: "#e0b040"
            font.pixelSize: 22
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: [banner.info.mode || "", banner.info.team || ""].filter(part => part.length > 0).join("   ·   ")
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 14
        }
        Text {
            objectName: "bannerGoal"
            visible: text.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: banner.info.goal || ""
            textFormat: Text.PlainText
            color: "#e0b040"
            font.pixelSize: 13
            font.bold: true
        }
        // What to do in the mode.
        Text {
            objectName: "bannerObjective"
            visible: text.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, Math.max(220, banner.room - 40))
            text: banner.info.objective || ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: "white"
            font.pixelSize: 13
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: banner.info.date || ""
            textFormat: Text.PlainText
            color: "#9aa4ae"
            font.pixelSize: 11
            font.letterSpacing: 1
        }
    }
}
