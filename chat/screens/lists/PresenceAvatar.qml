// A row's portrait with its presence light, or with a gamepad while the user plays.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.ChatKit
import Pelmix.Chat.Lists

UserAvatar {
    id: avatar

    property int status: PlayerStatusStyle.Offline
    property bool showsPresence: true
    readonly property bool playing: PlayerStatusStyle.showsGamepad(status)

    anchors { left: parent.left; leftMargin: Theme.margin; verticalCenter: parent.verticalCenter }
    size: 52

    Rectangle {
        objectName: avatar.playing ? "gamepad" : "light"
        anchors { right: parent.right; bottom: parent.bottom; margins: avatar.playing ? -4 : 0 }
        visible: avatar.showsPresence
        width: avatar.playing ? 24 : 15
        height: width
        radius: width / 2
        color: PlayerStatusStyle.lightColor(avatar.status)
        border { color: Theme.ground; width: 2 }

        IconImage { anchors.centerIn: parent; visible: avatar.playing; kind: IconKind.Gamepad; size: 15; color: Theme.ground }
    }
}
