// The pinned message, under the header.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

PanelReveal {
    id: bar

    required property PinBar pin

    height: 48
    shown: pin.shown

    Rectangle { anchors.fill: parent; color: Theme.card }
    TapArea { objectName: "pinBar"; anchors.fill: parent; onClicked: bar.pin.OnPinBarClicked() }
    Icon { id: mark; anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter } name: "pin"; size: 20; color: Theme.gold }
    Column {
        anchors { left: mark.right; leftMargin: 12; right: unpin.left; verticalCenter: parent.verticalCenter }
        spacing: -3

        Label { width: parent.width; text: "پیام سنجاق‌شده"; size: Theme.caption; bold: true; color: Theme.gold }
        Label { objectName: "pinText"; width: parent.width; text: bar.pin.text; size: Theme.small }
    }
    IconButton { id: unpin; objectName: "unpin"; anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter } icon: "close"; size: 32; color: Theme.muted; onClicked: bar.pin.OnUnpinButton() }
    Divider { anchors.bottom: parent.bottom; width: parent.width }
}
