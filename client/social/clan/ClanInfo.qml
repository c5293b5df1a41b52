// What the clan says about itself.
import QtQuick
import Pelmix.Ui

Item {
    id: info

    property string text

    ScrollColumn {
        anchors.fill: parent
        visible: info.text !== ""

        Card {
            width: parent.width
            height: words.height + 28

            Label { id: words; objectName: "info"; anchors.centerIn: parent; width: parent.width - 28; text: info.text; digits: true; wrap: true }
        }
    }
    EmptyState {
        anchors.centerIn: parent
        width: parent.width - 64
        visible: info.text === ""
        icon: "information-outline"
        text: "هنوز معرفی‌ای نوشته نشده است"
    }
}
