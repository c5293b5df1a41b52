// The notice of a new level, for its few seconds after the kill that brought it, heard with its chime: the badge,
// the level's number and its name.
import QtQuick
import Pelmix.Shooter

HudPanel {
    id: notice

    required property ShooterStage stage
    readonly property var news: stage.hud.widgets.levelUp || ({})

    visible: news.text !== undefined
    // It comes in and goes out with its animations.
    opacity: news.shown ?? 1
    scale: 0.85 + 0.15 * opacity
    width: row.implicitWidth + 32
    height: 54
    color: "#cc1c2430"
    border.color: "#e0b040"
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 12
        LevelBadge {
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            level: notice.news.level || ({})
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: "LEVEL UP  " + (notice.news.text || "")
                color: "#e0b040"
                font.pixelSize: 18
                font.bold: true
            }
            Text {
                text: (notice.news.level || {}).name || ""
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
            }
        }
    }
}
