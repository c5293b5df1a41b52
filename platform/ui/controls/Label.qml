// All text on screen. Plain by default, right-to-left when it holds Persian, aligned to the reading edge.
import QtQuick
import Pelmix.Ui

LabelBase {
    property string text
    property int size: Theme.body
    property bool bold: false
    property bool centered: false
    property bool wrap: false
    // Shows 0-9 as Persian digits.
    property bool digits: false
    // Obeys <color=…>, <b> and <i>; outside text must pass through EscapeMarkup first.
    property bool markup: false

    drawnText: Ui.display(text, digits, markup)
    textFormat: markup ? Text.StyledText : Text.PlainText
    color: Theme.text
    font.pixelSize: size
    font.bold: bold
    horizontalAlignment: centered ? Text.AlignHCenter : Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    wrapMode: wrap ? Text.Wrap : Text.NoWrap
    elide: Text.ElideRight
}
