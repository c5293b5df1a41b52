// The clan's notes of planned games.
import QtQuick
import Pelmix.Ui
import Pelmix.Social

List {
    id: list

    required property ClanManager presenter

    objectName: "notes"
    model: presenter.notes
    emptyIcon: "calendar-clock"
    emptyText: "هنوز بازی‌ای اعلام نشده است"
    // A row learns its height after it is placed, which a transition would not follow.
    add: null
    displaced: null
    delegate: Card {
        id: card

        required property int index
        required property string sender
        required property string note

        objectName: "note" + index
        width: list.rowWidth
        height: Math.max(68, texts.height + 22)

        Rectangle {
            id: mark
            anchors { left: parent.left; top: parent.top; margins: 14; leftMargin: 12 }
            width: 40
            height: 40
            radius: 12
            color: Theme.alpha(Theme.turquoise, 0.15)

            Icon { anchors.centerIn: parent; name: "calendar-clock"; size: 22; color: Theme.turquoise }
        }
        Column {
            id: texts
            anchors { left: mark.right; right: parent.right; verticalCenter: parent.verticalCenter }
            anchors { leftMargin: 12; rightMargin: remove.visible ? 48 : 12 }

            Label { objectName: "text"; width: parent.width; text: card.note; digits: true; wrap: true }
            Label { width: parent.width; text: card.sender; size: Theme.caption; color: Theme.muted }
        }
        IconButton {
            id: remove
            objectName: "removeNote"
            anchors { right: parent.right; rightMargin: 2; verticalCenter: mark.verticalCenter }
            visible: list.presenter.viewer.isAdmin
            icon: "close"
            size: 32
            color: Theme.muted
            onClicked: list.presenter.RemoveGameTime(card.note)
        }
    }
}
