// A text button. One gold Primary a screen; the other kinds are quieter.
import QtQuick
import Pelmix.Ui

TapArea {
    id: button

    enum Kind { Primary, Secondary, Accent, Danger, Ghost }

    property int kind: Button.Primary
    property string text
    property string icon
    property bool compact: false
    property bool busy: false
    readonly property color ink: [Theme.inkOnGold, Theme.text, Theme.ground, "white", Theme.gold][kind]
    readonly property color fill: [Theme.gold, Theme.raised, Theme.turquoise, Theme.danger, "transparent"][kind]
    readonly property real padding: compact ? 12 : 18
    readonly property real iconSpace: glyph.visible ? glyph.width + (text ? content.spacing : 0) : 0

    implicitWidth: Math.max(Theme.touch, Math.ceil(label.implicitWidth) + iconSpace + 2 * padding)
    implicitHeight: compact ? Theme.touch : 50
    opacity: enabled ? 1 : 0.42

    PressFeedback { area: button; target: face }
    Plate {
        id: face
        anchors.fill: parent
        anchors.topMargin: button.compact ? 4 : 0
        anchors.bottomMargin: anchors.topMargin
        radius: button.compact ? 11 : Theme.radius
        borderColor: Theme.line
        thickness: button.kind === Button.Secondary ? 1 : 0
        colors: button.kind === Button.Primary ? [Theme.goldLight, "#eeaa2e"] : [Qt.lighter(button.fill, 1.1), Qt.darker(button.fill, 1.08)]

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 6
            visible: !button.busy

            Icon {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                visible: button.icon !== ""
                name: button.icon
                size: button.compact ? 18 : 21
                color: button.ink
            }
            Label {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.width - button.iconSpace - 12)
                visible: text !== ""
                text: button.text
                size: button.compact ? Theme.small : Theme.body
                bold: true
                color: button.ink
            }
        }
        Spinner { anchors.centerIn: parent; visible: button.busy; size: 22; color: button.ink }
    }
}
