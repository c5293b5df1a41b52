// How far the composer must rise, in design pixels, to clear the on-screen keyboard; 0 while the composer is hidden.
import QtQuick
import Pelmix.Ui

Item {
    property real keyboardHeightPx: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height * Screen.devicePixelRatio : 0
    readonly property real keyboardOffset: visible ? Math.max(0, keyboardHeightPx / (Stage.pixelScale > 0.0001 ? Stage.pixelScale : 1)) : 0
}
