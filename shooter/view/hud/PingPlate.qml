// The ping on a plate of its own, so that it reads over a bright sky as well as over the ground, with a red dot and
// red figures at or over the room's limit. Shown by its text: the label's own visibility follows the plate's, so a
// plate once hidden by it would stay hidden.
import QtQuick

Rectangle {
    id: plate

    // The HUD's ping: its text (empty while none shows) and whether it is high.
    required property var ping

    visible: pingLabel.text !== ""
    width: pingRow.width + 16
    height: pingRow.height + 8
    radius: height / 2
    color: "#b0101820"
    Row {
        id: pingRow
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            objectName: "highPing"
            visible: plate.ping.high === true
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 6
            color: "#ff5a4a"
        }
        Text {
            id: pingLabel
            objectName: "pingLabel"
            text: plate.ping.text || ""
            color: plate.ping.high === true ? "#ff5a4a" : "white"
            font.pixelSize: 18
            font.bold: true
        }
    }
}
