// The HUD's dark, rounded backing behind a widget's texts.
import QtQuick

Rectangle {
    color: "#99141a20"
    radius: 6
}
