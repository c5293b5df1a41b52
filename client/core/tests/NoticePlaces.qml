// A screen that names where the app's timed notices stand: a band of `bandHeight` across it, and an item marked to keep
// clear that stands across the band's middle while `keptShown`.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

Item {
    objectName: "placesRoot"
    required property Presenter presenter
    property real bandHeight: 120
    property bool keptShown: false

    anchors.fill: parent

    NoticeSpot { objectName: "band"; width: parent.width; y: 200; height: parent.bandHeight }
    Rectangle {
        objectName: "kept"
        visible: parent.keptShown
        width: parent.width
        y: 200 + parent.bandHeight / 2 - 20
        height: 40
        NoticeClear {}
    }
}
