// Asks for the next page at one end of the messages.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Item {
    id: end

    property bool offered
    property bool loading
    property alias text: button.text
    property alias name: button.objectName

    signal clicked

    height: offered ? 54 : 6

    Button { id: button; anchors.centerIn: parent; visible: end.offered && !end.loading; kind: Button.Secondary; compact: true; onClicked: end.clicked() }
    LoadingDots { anchors.centerIn: parent; width: 110; visible: end.offered && end.loading; prefix: "در حال بارگذاری" }
}
