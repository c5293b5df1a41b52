// A Material Design icon by name, such as "account-plus". An unknown name is a warning.
import QtQuick
import Pelmix.Ui

Item {
    property string name
    property real size: 22
    property alias color: glyph.color

    implicitWidth: size
    implicitHeight: size

    Text {
        id: glyph
        anchors.centerIn: parent
        text: Ui.glyph(parent.name)
        textFormat: Text.PlainText
        color: Theme.text
        font.family: "Material Design Icons"
        font.pixelSize: Math.max(1, parent.size)
    }
}
