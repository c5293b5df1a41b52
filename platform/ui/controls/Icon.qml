// A Material Design icon by name, such as "account-plus", or our own "robot". An unknown name is a warning.
import QtQuick
import Pelmix.Ui

Item {
    id: icon

    property string name
    property real size: 22
    property alias color: glyph.color

    implicitWidth: size
    implicitHeight: size

    Text {
        id: glyph
        anchors.centerIn: parent
        text: icon.name === "robot" ? "" : Ui.glyph(icon.name)
        textFormat: Text.PlainText
        color: Theme.text
        font.family: "Material Design Icons"
        font.pixelSize: Math.max(1, icon.size)
    }
    Loader { anchors.centerIn: parent; active: icon.name === "robot"; sourceComponent: RobotGlyph { color: icon.color; scale: icon.size / width } }
}
