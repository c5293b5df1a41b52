// What lies on the desk in front of a seat: its votes, its badges, its role tag and the button that grants a challenge.
import QtQuick
import Pelmix.Ui
import Pelmix.MafiaRoles
import Pelmix.Mafia

Flow {
    id: marks

    required property MafiaTable presenter
    required property var info
    property real badgeSize: 21
    readonly property int votes: info.votes

    spacing: 2
    onVotesChanged: countIn.restart()

    TapArea {
        objectName: "roleTag"
        visible: marks.info.roleTag !== 0
        width: tag.width + 12
        height: marks.badgeSize - 1
        onClicked: marks.presenter.ShowRole(marks.info.roleTag)

        Rectangle { anchors.fill: parent; radius: 10; color: Qt.darker(Roles.colorOf(marks.info.roleTag), 1.7); border.color: Roles.colorOf(marks.info.roleTag) }
        Label { id: tag; anchors.centerIn: parent; width: Math.min(implicitWidth, 72); text: Roles.nameOf(marks.info.roleTag); size: 10; bold: true }
    }
    Rectangle {
        id: counter
        visible: marks.votes > 0
        width: marks.badgeSize + 5
        height: marks.badgeSize
        radius: 8
        color: Theme.gold

        Label { objectName: "votes"; anchors.centerIn: parent; text: marks.votes; digits: true; size: marks.badgeSize - 7; bold: true; color: Theme.inkOnGold }
        NumberAnimation { id: countIn; target: counter; property: "scale"; from: 1.5; to: 1; duration: 300 }
    }
    Repeater { model: marks.info.badges; SeatBadge { width: marks.badgeSize } }
    // The number of the seat that this one shook hands with.
    Rectangle {
        objectName: "handshake"
        visible: marks.info.handshake > 0
        width: partner.x + partner.width + 6
        height: marks.badgeSize
        radius: height / 2
        // Dark enough under the white drawing and number to read them.
        color: "#7d5c1c"
        border.color: Theme.gold

        MarkIcon { x: 4; anchors.verticalCenter: parent.verticalCenter; name: "human-greeting"; size: Math.round(marks.badgeSize * 0.7) }
        Label { id: partner; objectName: "text"; x: marks.badgeSize; anchors.verticalCenter: parent.verticalCenter; text: marks.info.handshake; digits: true; size: marks.badgeSize - 7; bold: true }
    }
    TapArea {
        objectName: "grant"
        visible: marks.info.grantable
        width: grantLabel.implicitWidth + 14
        height: marks.badgeSize + 1
        onClicked: marks.presenter.GrantChallenge(marks.info.userId)

        Rectangle { anchors.fill: parent; radius: 11; color: Theme.info }
        Label { id: grantLabel; anchors.centerIn: parent; text: "چالش بده"; size: marks.badgeSize > 19 ? 11 : 10; bold: true; color: Theme.ground }
    }
}
