// A message bubble around its `content`, which wraps once it would be wider than its share of the list.
import QtQuick
import Pelmix.Ui

Card {
    id: bubble

    required property Item content
    property real listWidth: parent.width
    // The room ("ezafe": extra) that the box adds around its content.
    property real ezafe: 100
    // The content is at most two of this many parts of the list wide.
    property int icontent: 3
    property real leastHeight: 83.01

    width: content.width + ezafe
    height: Math.max(leastHeight, content.height) + ezafe

    Binding { target: bubble.content; property: "width"; value: Math.min(bubble.content.implicitWidth, bubble.listWidth / bubble.icontent * 2) }
    Binding { target: bubble.content; property: "anchors.centerIn"; value: bubble }
}
