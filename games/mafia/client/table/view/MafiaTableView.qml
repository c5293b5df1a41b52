// The Mafia table.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Lobby
import Pelmix.Mafia

Item {
    id: view

    required property MafiaTable presenter

    onVisibleChanged: settings.open = stickers.open = timers.open = false

    TablePage {
        id: page

        Picture { anchors.fill: parent; fillMode: Image.Stretch; source: "art/background" + view.presenter.settings.background + ".svg" }
        Rectangle {
            anchors.fill: parent
            color: "#02040f"
            opacity: view.presenter.table.dark ? 0.6 : 0
            Behavior on opacity { NumberAnimation { duration: 2000 } }
        }
        Row {
            anchors { right: parent.right; rightMargin: 52 }
            y: 5

            Tag { anchors.verticalCenter: parent.verticalCenter; visible: view.presenter.table.duel; icon: "sword"; text: "دوئل"; tint: Theme.gold }
            IconButton { objectName: "spectators"; icon: "eye"; count: view.presenter.table.spectators; fill: Theme.alpha(Theme.ground, 0.8); onClicked: view.presenter.OpenSeeProfiles() }
            IconButton { objectName: "openSettings"; icon: "palette"; fill: Theme.alpha(Theme.ground, 0.8); onClicked: settings.open = true }
            // The table's Back, as the kit's: a player is asked whether to leave, a spectator goes back to the room.
            IconButton { objectName: "tableBack"; icon: "arrow-right"; fill: Theme.alpha(Theme.ground, 0.72); onClicked: view.presenter.Back() }
        }
        // Notices stand above the desk, which makes room for them, so that they cover no seat; a long one scrolls. They
        // take no more than the desk can spare of its height, which keeps its clock and its buttons clear of each other.
        Flickable {
            id: notices
            objectName: "notices"
            readonly property real spare: parent.height - y - 6 - near.height - 6 - board.neededHeight
            x: 8
            y: page.barHeight + 2
            width: parent.width - 16
            height: Math.min(contentHeight, parent.height * 0.4, Math.max(56, spare))
            contentHeight: noticeColumn.height
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: noticeColumn
                width: parent.width
                spacing: 6

                Repeater { model: view.presenter.banners; DeskBanner { onClicked: view.presenter.CloseBanner(bannerId) } }
            }
            ScrollMark { flickable: notices }
        }
        Board { id: board; anchors { fill: parent; topMargin: notices.y + notices.height + (notices.height > 0 ? 6 : 0); bottomMargin: near.height + 6 } presenter: view.presenter }
        NearConsole { id: near; x: 8; y: parent.height - height - 6; width: parent.width - 16; presenter: view.presenter; onStickersRequested: stickers.open = true }
    }
    SettingSheet { id: settings; presenter: view.presenter }
    TimerSheet { id: timers; presenter: view.presenter }
    Sheet {
        id: stickers
        objectName: "stickers"
        title: "استیکر"
        open: false
        onDismissed: open = false

        StickerGrid { stickers: view.presenter.stickers; onChosen: name => { view.presenter.SendSticker(Number(name)); stickers.open = false } }
    }
    ScreenView { screen: view.presenter.overlay }
    Repeater { model: view.presenter.dialogs; TableDialog { onChosen: choice => view.presenter.Choose(key, choice) } }
    Connections { target: view.presenter; function onTimerPanelRequested() { timers.open = true } }
}
