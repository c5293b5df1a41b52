// A player at a table: picture, the speaking, cancel-request and emoji marks, and a tap that opens the profile card.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

ProfileManager {
    id: seat

    property string name
    property real size: 56
    property color ring: "transparent"
    // False for a table that gives the tap a meaning of its own.
    property bool opensProfile: true

    implicitWidth: size
    implicitHeight: size

    UserAvatar { anchors.fill: parent; userId: seat.userId; name: seat.name; ring: seat.speaking ? Theme.turquoise : seat.ring }
    TapArea { objectName: "profile"; anchors.fill: parent; enabled: seat.opensProfile && seat.userId !== ""; onClicked: seat.OpenProfile() }
    SeatMark { objectName: "speaking"; anchors { left: parent.left; top: parent.top } visible: seat.speaking; icon: "microphone"; color: Theme.turquoise }
    SeatMark { objectName: "cancelRequest"; anchors { right: parent.right; top: parent.top } visible: seat.cancelRequested; icon: "flag"; color: Theme.danger }
    Picture {
        objectName: "emoji"
        anchors.centerIn: parent
        width: seat.width * 1.1
        height: width
        visible: seat.emoji !== ""
        source: seat.emoji
        onSourceChanged: pop.restart()

        NumberAnimation on scale { id: pop; running: false; from: 0; to: 1; duration: 350; easing.type: Easing.OutBack }
    }
}
