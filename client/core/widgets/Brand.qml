// The app's emblem over its name.
import QtQuick
import Pelmix.Ui

Column {
    id: brand

    property real size: 120

    spacing: 2

    Picture { anchors.horizontalCenter: parent.horizontalCenter; width: brand.size; height: brand.size; source: "art/emblem.svg" }
    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "پلمیکس"; size: 34; bold: true; color: Theme.goldLight }
    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "بازی و گپ با دوستان"; color: Theme.muted }
}
