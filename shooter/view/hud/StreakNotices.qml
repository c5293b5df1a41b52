// The kill streaks' banners: a streak just unlocked (its name, as "COUNTER UAV"), a called one's word to both sides
// (the player's side in blue, the enemy's in red), and the refusals of a call. Longer lines wrap within the width the
// HUD leaves them.
import QtQuick
import Pelmix.Shooter

Column {
    id: banners

    required property ShooterStage stage
    readonly property var abilities: stage.hud.modes.abilities
    // The widest a line may be.
    property real maxWidth: 400

    component Caption: Text {
        width: Math.min(implicitWidth, banners.maxWidth)
        color: "white"
        font.pixelSize: 15
        font.bold: true
        style: Text.Outline
        styleColor: "#aa000000"
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.RichText
        wrapMode: Text.Wrap
        visible: text.length > 0
    }

    visible: !!abilities && (abilities.unlock + abilities.popup + abilities.notice).length > 0
    spacing: 6
    Rectangle {
        objectName: "streakUnlock"
        anchors.horizontalCenter: parent.horizontalCenter
        width: unlock.width + 40
        height: Math.max(40, unlock.height + 12)
        radius: 6
        color: "#cc1c2430"
        border.color: "#e0b040"
        visible: !!banners.abilities && banners.abilities.unlock.length > 0
        Caption {
            id: unlock
            // The banner's own margins inside the width.
            width: Math.min(implicitWidth, banners.maxWidth - 40)
            anchors.centerIn: parent
            text: banners.abilities ? banners.abilities.unlock : ""
            color: "#e0b040"
            font.pixelSize: 20
        }
    }
    Caption {
        anchors.horizontalCenter: parent.horizontalCenter
        text: banners.abilities ? banners.abilities.popup : ""
        color: banners.abilities && banners.abilities.popupFriendly ? "#70abff" : "#ff7060"
    }
    Caption {
        anchors.horizontalCenter: parent.horizontalCenter
        text: banners.abilities ? banners.abilities.notice : ""
        color: "#ffd070"
    }
}
