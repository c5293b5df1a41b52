// The entries of an ActionList as rows of a card.
import QtQuick
import Pelmix.Ui

Repeater {
    id: rows

    signal chosen(string key)

    ActionRow {
        required property string key
        required property string label
        required property string glyph
        required property bool danger
        required property int badge

        objectName: key
        width: parent ? parent.width : 0
        text: label
        icon: glyph
        tint: danger ? Theme.danger : Theme.gold
        chevron: true
        onClicked: rows.chosen(key)

        Badge { anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter } count: parent.badge }
    }
}
