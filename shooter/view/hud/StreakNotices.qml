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
    // The abilities' marks beside their words, on a line roomy enough; a narrow one keeps the words alone, so that the
    // banner still fits beside a new level's.
    readonly property bool marks: maxWidth >= 480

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
        // The ability's mark beside its name where the line has room for both.
        readonly property real iconRoom: unlockIcon.visible ? unlockIcon.width + 10 : 0
        width: unlock.width + 40 + iconRoom
        height: Math.max(40, unlock.height + 12)
        radius: 6
        color: "#cc1c2430"
        border.color: "#e0b040"
        visible: !!banners.abilities && banners.abilities.unlock.length > 0
        AbilityIcon {
            id: unlockIcon
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            kind: banners.abilities ? banners.abilities.unlockIcon || "" : ""
            tint: "#e0b040"
            visible: banners.marks && kind.length > 0 && unlock.implicitWidth + 40 + width + 10 <= banners.maxWidth
        }
        Caption {
            id: unlock
            // The banner's own margins inside the width.
            width: Math.min(implicitWidth, banners.maxWidth - 40 - parent.iconRoom)
            x: 20 + parent.iconRoom
            anchors.verticalCenter: parent.verticalCenter
            text: banners.abilities ? banners.abilities.unlock : ""
            color: "#e0b040"
            font.pixelSize: 20
        }
    }
    // The execution's word with the ability's mark.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        visible: popup.text.length > 0
        AbilityIcon {
            id: popupIcon
            anchors.verticalCenter: parent.verticalCenter
            kind: banners.abilities ? banners.abilities.popupIcon || "" : ""
            tint: popup.color
            visible: banners.marks && kind.length > 0 && popup.implicitWidth + width + 8 <= banners.maxWidth
        }
        Caption {
            id: popup
            width: Math.min(implicitWidth, banners.maxWidth - (popupIcon.visible ? popupIcon.width + 8 : 0))
            anchors.verticalCenter: parent.verticalCenter
            text: banners.abilities ? banners.abilities.popup : ""
            color: banners.abilities && banners.abilities.popupFriendly ? "#70abff" : "#ff7060"
        }
    }
    Caption {
        anchors.horizontalCenter: parent.horizontalCenter
        text: banners.abilities ? banners.abilities.notice : ""
        color: "#ffd070"
    }
}
