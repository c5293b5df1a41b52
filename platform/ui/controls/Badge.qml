// A counter of unread things; hidden at zero.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: badge

    property int count: 0
    property int limit: 99
    // Above the limit the plus comes first, "+99", where the screen writes it so; else "99+".
    property bool plusFirst: false
    property alias ink: label.color

    visible: count > 0
    implicitWidth: Math.max(height, label.implicitWidth + 10)
    implicitHeight: 19
    radius: height / 2
    color: Theme.danger

    Label {
        id: label
        objectName: "badgeText"
        anchors.centerIn: parent
        text: badge.count <= badge.limit ? badge.count : badge.plusFirst ? "+" + badge.limit : badge.limit + "+"
        digits: true
        size: 11
        bold: true
        color: "white"
    }
}
