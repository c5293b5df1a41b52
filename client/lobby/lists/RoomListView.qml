// The waiting rooms of one game, with a search field and a way to make a new one.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Page {
    id: page

    required property RoomList presenter

    title: presenter.title
    subtitle: presenter.openRooms > 0 ? Ui.digits(presenter.openRooms + " اتاق منتظر بازیکن") : ""
    onBack: presenter.Back()
    actions: Item {
        width: 54
        height: 40

        Picture { anchors.left: parent.left; width: 40; height: 40; source: page.presenter.icon }
    }
    footer: Button { objectName: "createRoom"; width: parent.width; icon: "plus"; text: "ساخت اتاق"; onClicked: page.presenter.CreateRoom() }

    TextField {
        id: search
        objectName: "search"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.margin; topMargin: 12 }
        icon: "magnify"
        placeholder: "جستجوی سازندهٔ اتاق"
        clearable: true
        text: page.presenter.search
        onEdited: typed => page.presenter.OnEditSearchInputField(typed)
    }
    List {
        id: rooms
        // How far the list is pulled down past its top to be refreshed.
        readonly property real pullDistance: 72
        readonly property bool pulledEnough: verticalOvershoot < -pullDistance

        objectName: "rooms"
        anchors { top: search.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (pulledEnough) page.presenter.Refresh()
        model: page.presenter.rooms
        loading: page.presenter.loading
        emptyIcon: page.presenter.search ? "magnify" : "seat-recline-normal"
        emptyText: page.presenter.search ? "اتاقی با این نام پیدا نشد" : "الان اتاقی باز نیست"
        emptyDetail: page.presenter.search ? "" : "اولین اتاق را شما بسازید و دوستانتان را دعوت کنید."
        Row {
            objectName: "pull"
            parent: rooms
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(4, -rooms.verticalOvershoot / 2 - height / 2)
            visible: rooms.verticalOvershoot < -8
            spacing: 6

            Icon { anchors.verticalCenter: parent.verticalCenter; name: rooms.pulledEnough ? "refresh" : "arrow-down"; size: 18; color: Theme.turquoise }
            Label { text: rooms.pulledEnough ? "رها کنید تا تازه شود" : "برای تازه کردن بکشید"; size: Theme.caption; color: Theme.muted }
        }
        delegate: RoomRow {
            width: ListView.view.rowWidth
            onClicked: page.presenter.OpenRoomView(roomId)
            onClanClicked: page.presenter.OpenClanViewer(roomId)
        }
    }
}
