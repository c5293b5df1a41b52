// A gun's picture at the size its place asks for: the kill feed's mark of the gun's kind, drawn larger.
import QtQuick

Item {
    id: picture

    property string kind
    property color tint: "white"
    // How many times the feed's size.
    property real size: 1

    implicitWidth: mark.width * size
    implicitHeight: mark.height * size
    visible: kind !== ""

    FeedIcon {
        id: mark
        objectName: "mark"
        kind: picture.kind
        tint: picture.tint
        scale: picture.size
        transformOrigin: Item.TopLeft
    }
}
