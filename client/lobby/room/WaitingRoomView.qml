// The waiting room: the game's summary, the seats, the people who stand about, and what the player can do next.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Page {
    id: page

    required property RoomManager presenter
    readonly property bool arrived: presenter.seats.count > 0

    title: presenter.title
    subtitle: arrived ? Ui.digits(presenter.readyCount + " از " + presenter.seats.count + " نفر آماده") : ""
    onBack: presenter.Back()
    onVisibleChanged: stickers.open = false
    actions: [
        Repeater {
            model: page.presenter.extras.buttons

            IconButton {
                required property string name
                required property string glyph

                objectName: name
                icon: glyph
                onClicked: page.presenter.extras.Press(name)
            }
        },
        IconButton { objectName: "invite"; visible: page.arrived; icon: "account-plus"; onClicked: page.presenter.actions.ShowOnlineList() },
        ChatButton { visible: page.arrived; unread: page.presenter.newMessage; onClicked: page.presenter.OpenChat() },
        IconButton { objectName: "moderate"; visible: page.arrived && page.presenter.canModerate; icon: "settings"; color: Theme.gold; onClicked: page.presenter.moderation.OpenRoomMenu() }
    ]
    footer: WaitingRoomFooter { visible: page.arrived; presenter: page.presenter; onStickersWanted: stickers.open = true }
    overlays: [
        Sheet {
            id: stickers
            objectName: "stickerSheet"
            open: false
            title: "استیکر"
            onDismissed: open = false

            StickerGrid {
                stickers: page.presenter.talk.stickers
                onChosen: name => {
                    stickers.open = false
                    page.presenter.talk.SendSticker(name)
                }
            }
        },
        RoomSettingsSheet { moderation: page.presenter.moderation; bannedCount: page.presenter.bannedCount }
    ]

    Spinner { anchors.centerIn: parent; visible: !page.arrived }
    ExtraBars { id: bars; width: parent.width; extras: page.presenter.extras }
    ScrollColumn {
        id: scroll
        anchors { top: parent.top; topMargin: bars.height; left: parent.left; right: parent.right; bottom: standing.visible ? standing.top : parent.bottom; bottomMargin: standing.visible ? 8 : 0 }
        visible: page.arrived
        padding: 12

        RoomSummary {
            id: summary
            icon: page.presenter.icon
            text: page.presenter.roomInfo

            Tag { objectName: "privateMark"; anchors.verticalCenter: parent.verticalCenter; visible: page.presenter.isPrivate; icon: "lock"; text: "خصوصی"; tint: Theme.gold }
            Button { objectName: "roles"; visible: page.presenter.hasRoles; compact: true; kind: Button.Secondary; text: "نقش‌ها"; onClicked: page.presenter.actions.RoomInfoAndHelp() }
        }
        SeatArea { width: parent.width; presenter: page.presenter; fit: scroll.height - 2 * scroll.padding - summary.height - scroll.spacing }
    }
    // Those who stand about, in a strip of their own above the footer, so that no seat and no line of the footer
    // hides them.
    Card {
        id: standing
        objectName: "standing"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 12; rightMargin: 12 }
        visible: page.arrived && page.presenter.users.count > 0
        height: 72

        Label {
            id: standingTitle
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            width: 74
            text: Ui.digits("بدون صندلی\n" + page.presenter.users.count + " نفر")
            wrap: true
            centered: true
            size: Theme.caption
            bold: true
            color: Theme.muted
        }
        // Each name takes the room it needs, up to half the strip: the strip scrolls where they are many.
        ListView {
            id: standingList
            anchors { left: standingTitle.right; leftMargin: 6; right: parent.right; rightMargin: 8; top: parent.top; bottom: parent.bottom; topMargin: 5 }
            orientation: ListView.Horizontal
            clip: true
            spacing: 2
            boundsBehavior: Flickable.StopAtBounds
            model: page.presenter.users

            delegate: RoomSeat {
                objectName: "user:" + userId
                width: Math.max(64, Math.min(wholeWidth, standingList.width / 2))
                size: 36
                compact: true
                isMe: userId === page.presenter.myUserId
                onClicked: page.presenter.moderation.OnClickProfile(userId)
            }
        }
    }
}
