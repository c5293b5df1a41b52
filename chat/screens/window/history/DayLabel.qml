// The day that the messages below it are from.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Rectangle {
    property alias text: label.text

    width: label.implicitWidth + 24
    height: 24
    radius: height / 2
    color: Theme.raised

    Label { id: label; anchors.centerIn: parent; size: Theme.caption; color: Theme.muted }
}
