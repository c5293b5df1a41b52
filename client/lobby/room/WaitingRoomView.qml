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
        anchors { fill: parent; topMargin: bars.height }
        visible: page.arrived
        padding: 12

        RoomSummary {
            icon: page.presenter.icon
            text: page.presenter.roomInfo

            Tag { objectName: "privateMark"; anchors.verticalCenter: parent.verticalCenter; visible: page.presenter.isPrivate; icon: "lock"; text: "خصوصی"; tint: Theme.gold }
            Button { objectName: "roles"; visible: page.presenter.hasRoles; compact: true; kind: Button.Secondary; text: "نقش‌ها"; onClicked: page.presenter.actions.RoomInfoAndHelp() }
        }
        SeatArea { width: parent.width; presenter: page.presenter }
        Section {
            objectName: "standing"
            visible: page.presenter.users.count > 0
            title: Ui.digits("حاضران بدون صندلی (" + page.presenter.users.count + ")")

            Flow {
                width: parent.width

                Repeater {
                    model: page.presenter.users

                    RoomSeat {
                        objectName: "user:" + userId
                        width: Math.floor(parent.width / 4)
                        size: 46
                        isMe: userId === page.presenter.myUserId
                        onClicked: page.presenter.moderation.OnClickProfile(userId)
                    }
                }
            }
        }
    }
}
