// One of the chat's four tabs: icon, label, counter, and a gold line under the current one.
import QtQuick
import Pelmix.Ui
import Pelmix.ChatKit

TapArea {
    id: tab

    property alias kind: icon.kind
    property alias text: label.text
    property alias count: badge.count
    // Friend requests are counted in turquoise, unread messages in red.
    property bool quiet: false
    property bool current: false

    onCurrentChanged: {
        fade.fadeTo(current ? Theme.gold : Theme.muted, UiAnim.fast)
        if (current)
            beat.pulse(1.06)
    }

    PressFeedback { area: tab }
    ColorFade { id: fade; target: icon }
    ScaleAnim { id: beat; target: label }
    IconImage { id: icon; anchors.horizontalCenter: parent.horizontalCenter; y: 12; size: 24; color: Theme.muted }
    Badge {
        id: badge
        objectName: "badge"
        anchors { left: icon.right; leftMargin: -5; top: icon.top; topMargin: -5 }
        color: tab.quiet ? Theme.turquoise : Theme.danger
        ink: tab.quiet ? Theme.ground : "white"
    }
    Label { id: label; anchors.top: icon.bottom; width: parent.width; size: Theme.small; bold: tab.current; centered: true; color: icon.color }
    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        width: tab.current ? 48 : 0
        height: 3
        radius: 1.5
        color: Theme.gold
        Behavior on width { NumberAnimation { duration: Theme.quick } }
    }
}
