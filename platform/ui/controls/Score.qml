// A score in Persian digits, bold. The Persian nought is a speck at the size of the other digits: alone, it is drawn
// larger, so that a score of none reads as a number and not as a dot beside its name.
import QtQuick
import Pelmix.Ui

Label {
    // A number, or its text in either spelling of the digits.
    property var value: 0
    readonly property bool nought: String(value).trim() === "0" || String(value).trim() === "۰"

    text: String(value)
    digits: true
    bold: true
    font.pixelSize: nought ? Math.max(48, size * 2) : size
}
