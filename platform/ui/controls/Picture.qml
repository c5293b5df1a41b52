// An SVG drawn sharp at any window size. Give it a width and a height.
import QtQuick
import Pelmix.Ui

Image {
    sourceSize: Qt.size(Math.max(1, Math.ceil(width * Stage.pixelScale)), Math.max(1, Math.ceil(height * Stage.pixelScale)))
    fillMode: Image.PreserveAspectFit
}
