// A counter of unread things; hidden at zero.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: badge

    property int count: 0
    property int limit: 99
    property alias ink: label.color

    visible: count > 0
    implicitWidth: Math.max(height, label.implicitWidth + 10)
    implicitHeight: 19
    radius: height / 2
    color: Theme.danger

    Label { id: label; anchors.centerIn: parent; text: badge.count > badge.limit ? badge.limit + "+" : badge.count; digits: true; size: 11; bold: true; color: "white" }
}
