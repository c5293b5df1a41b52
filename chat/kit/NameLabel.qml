// A name that shrinks to fit its width, though not below a readable size, and is cut after that.
import QtQuick
import Pelmix.Ui

Label {
    readonly property int nameMinFontSize: 12

    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: Math.min(size, nameMinFontSize)
}
