// A rounded button of the match-settings panel that dips when pressed and springs back.
import QtQuick
import Pelmix.Ui

TapArea {
    id: button

    property string text
    // A glyph in place of the text.
    property string icon
    property int textSize: 22
    property color fill: "#14ffffff"
    property color ink: "white"
    property real radius: height / 2

    PressFeedback { area: button; target: button; pressedScale: 0.94 }
    Plate {
        anchors.fill: parent
        radius: button.radius
        colors: [button.fill, button.fill]
    }
    Icon {
        anchors.centerIn: parent
        visible: button.icon !== ""
        name: button.icon
        size: button.textSize
        color: button.ink
    }
    Label {
        anchors.fill: parent
        visible: button.icon === ""
        text: button.text
        size: button.textSize
        bold: true
        centered: true
        digits: true
        color: button.ink
    }
}
