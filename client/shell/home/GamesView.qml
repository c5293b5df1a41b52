// The games tab: who the user is, the quick match, the favourites and every game.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Shell

Item {
    id: view

    required property GameManagerParent presenter

    component Heading: Row {
        property alias text: title.text
        property alias icon: glyph.name

        anchors.left: parent.left
        spacing: 6

        Icon { id: glyph; anchors.verticalCenter: parent.verticalCenter; size: 18; color: Theme.gold }
        Label { id: title; size: 16; bold: true }
    }

    ScrollColumn {
        anchors { top: header.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }

        Repeater {
            model: view.presenter.quickMatches

            QuickMatchBanner { width: parent ? parent.width : 0; onClicked: view.presenter.OpenAutoPlayPanel(type) }
        }
        Heading { visible: favorites.visible; icon: "heart"; text: "علاقه‌مندی‌ها" }
        // The row runs to the window's edges, so a chip that does not fit is cut there and reads as more to scroll.
        GameChips {
            id: favorites
            x: -Theme.margin
            width: view.width
            leftMargin: Theme.margin
            rightMargin: Theme.margin
            visible: view.presenter.favorites.count > 0
            model: view.presenter.favorites
            onChosen: type => view.presenter.OpenMenu(type)
        }
        Heading { icon: "view-grid"; text: "همهٔ بازی‌ها" }
        Grid {
            id: grid
            width: parent.width
            // Two across on an upright phone, more on a window turned on its side.
            columns: Math.max(2, Math.floor((width + spacing) / 212))
            spacing: 12

            Repeater {
                model: view.presenter.games

                GameTile {
                    width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
                    listsLiveGames: view.presenter.ListsLiveGames(type)
                    onClicked: view.presenter.OpenMenu(type)
                    onRoomsClicked: view.presenter.OpenRoomView(type)
                    onCreateClicked: view.presenter.RoomCrate(type)
                    onLiveClicked: view.presenter.OpenRunedGames(type)
                }
            }
        }
    }
    Header {
        id: header
        width: parent.width
        height: 80

        RowLayout {
            anchors { fill: parent; leftMargin: Theme.margin; rightMargin: 10 }
            spacing: 2

            TapArea {
                objectName: "me"
                Layout.fillWidth: true
                Layout.fillHeight: true
                onClicked: view.presenter.ownProfileClicked()

                UserAvatar {
                    id: avatar
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    userId: view.presenter.myId
                    name: view.presenter.myName
                    size: 50
                    ring: Theme.gold
                    online: view.presenter.online
                }
                Column {
                    anchors { left: avatar.right; leftMargin: 12; right: parent.right; verticalCenter: parent.verticalCenter }

                    Label { objectName: "name"; width: parent.width; text: view.presenter.myName; size: 17; bold: true }
                    Label {
                        objectName: "status"
                        width: parent.width
                        text: view.presenter.online ? "به پلمیکس خوش آمدید" : "در حال اتصال دوباره…"
                        size: Theme.caption
                        color: view.presenter.online ? Theme.muted : Theme.gold
                    }
                }
            }
            Repeater {
                model: view.presenter.buttons

                // Each button says under its icon what it opens.
                TapArea {
                    id: entry

                    required property string key
                    required property string label
                    required property string glyph
                    required property int badge

                    objectName: key
                    Layout.preferredWidth: 64
                    Layout.fillHeight: true
                    onClicked: view.presenter.Press(key)

                    IconButton {
                        id: entryIcon
                        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 }
                        implicitWidth: 40
                        icon: entry.glyph
                        count: entry.badge
                        fill: Theme.alpha(Theme.text, entry.pressed ? 0.16 : 0.08)
                        onClicked: view.presenter.Press(entry.key)
                    }
                    Label {
                        objectName: "caption"
                        anchors { top: entryIcon.bottom; topMargin: 2; horizontalCenter: parent.horizontalCenter }
                        width: parent.width
                        text: entry.label
                        centered: true
                        wrap: true
                        maximumLineCount: 2
                        size: 10
                        color: Theme.muted
                    }
                }
            }
        }
    }
}
