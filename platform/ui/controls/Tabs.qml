// Equal segments of which one is current; they are named "tab0", "tab1"… The presenter answers `selected`.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: tabs

    property var titles: []
    // Optional counters, in the order of the titles.
    property var counts: []
    property int current: 0
    readonly property real tabWidth: (width - 8) / Math.max(1, titles.length)
    signal selected(int index)

    implicitWidth: 300
    implicitHeight: 46
    radius: Theme.radius
    color: Theme.sunken
    border.color: Theme.line

    Rectangle {
        property real place: tabs.current
        anchors { left: parent.left; leftMargin: 4 + place * tabs.tabWidth; verticalCenter: parent.verticalCenter }
        visible: tabs.current >= 0
        width: tabs.tabWidth
        height: parent.height - 8
        radius: 11
        color: Theme.raised
        Behavior on place { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutCubic } }
    }
    Row {
        anchors.centerIn: parent

        Repeater {
            model: tabs.titles.length

            TapArea {
                id: tab
                required property int index
                objectName: "tab" + index
                width: tabs.tabWidth
                height: tabs.height
                onClicked: tabs.selected(index)

                Row {
                    anchors.centerIn: parent
                    spacing: 4

                    Label {
                        width: Math.min(implicitWidth, tab.width - 8 - (badge.visible ? badge.width + 4 : 0))
                        text: tabs.titles[tab.index] ?? ""
                        size: 14
                        bold: tab.index === tabs.current
                        color: bold ? Theme.gold : Theme.muted
                    }
                    Badge { id: badge; anchors.verticalCenter: parent.verticalCenter; count: tabs.counts[tab.index] ?? 0 }
                }
            }
        }
    }
}
