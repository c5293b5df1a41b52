// Gives Label a second name for the drawn text, so that its own `text` can be the text before formatting.
import QtQuick

Text {
    id: base
    property alias drawnText: base.text
}
