// The waiting rooms of one game, with a search field and a way to make a new one.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Page {
    id: page

    required property RoomList presenter

    title: presenter.title
    subtitle: presenter.rooms.count > 0 ? Ui.digits(presenter.rooms.count + " اتاق منتظر بازیکن") : ""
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
        objectName: "rooms"
        anchors { top: search.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        model: page.presenter.rooms
        loading: page.presenter.loading
        emptyIcon: page.presenter.search ? "magnify" : "seat-recline-normal"
        emptyText: page.presenter.search ? "اتاقی با این نام پیدا نشد" : "الان اتاقی باز نیست"
        emptyDetail: page.presenter.search ? "" : "اولین اتاق را شما بسازید و دوستانتان را دعوت کنید."
        delegate: RoomRow {
            width: ListView.view.rowWidth
            onClicked: page.presenter.OpenRoomView(roomId)
            onClanClicked: page.presenter.OpenClanViewer(roomId)
        }
    }
}
