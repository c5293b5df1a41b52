// The IW table: the title and the step's time on top, five seats down each side, the viewer's role and the panels in
// the middle, and the bottom menu: emojis, the role help, the challenge, the inquiries, the shot, the private room and
// the end of a speech.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.IW

TablePage {
    id: page

    required property IWTable presenter
    readonly property real menuHeight: 64
    readonly property real seatWidth: Math.max(64, Math.min(96, Math.floor(width / 4.3)))
    readonly property real seatHeight: Math.max(64, Math.min(112, Math.floor((height - seatsTop - menuHeight - 16) / 5)))
    readonly property real seatsTop: barHeight + 42

    // The sky of the step: day, or the night and the emergencies.
    Rectangle {
        anchors.fill: parent
        color: page.presenter.night ? "#02040d" : "#6d93c2"
        opacity: 0.3
        Behavior on color { ColorAnimation { duration: 700 } }
    }
    TableBack { id: back; table: page.presenter }

    // The title and its timer stop short of the Back, and keep the same margin on the other side.
    Column {
        x: page.width - back.x + 4
        y: 8
        width: back.x - 8 - x
        spacing: 4

        Label { objectName: "subject"; width: parent.width; text: page.presenter.subject; bold: true; centered: true; color: Theme.goldLight }
        TurnBar {
            objectName: "progress"
            width: parent.width
            visible: page.presenter.progressShown
            turn: page.presenter.turn
            seconds: page.presenter.turnSeconds
            pulsing: page.presenter.turnEnding
            secondsLeft: page.presenter.turnSecondsLeft
        }
    }

    // Seats 1 to 5 down the right, 6 to 10 up the left: round the table in the order of speech.
    Repeater {
        model: page.presenter.seats

        IWSeat {
            readonly property bool onRight: number <= 5
            x: onRight ? page.width - page.seatWidth - 4 : 4
            y: page.seatsTop + (onRight ? number - 1 : 10 - number) * page.seatHeight
            width: page.seatWidth
            height: page.seatHeight
            faces: page.presenter.emojis
            turn: page.presenter.turn
            seconds: page.presenter.turnSeconds
            secondsLeft: page.presenter.turnSecondsLeft
            onTouched: page.presenter.Touch(number)
        }
    }

    // The app's timed notices stand between the two columns of seats, over the middle's lower half.
    NoticeSpot { x: middle.x; width: middle.width; y: middle.y + middle.height / 2; height: middle.height / 2 }
    Item {
        id: middle
        x: page.seatWidth + 10
        y: page.seatsTop
        width: page.width - 2 * page.seatWidth - 20
        height: 5 * page.seatHeight

        Plate {
            anchors.fill: parent
            radius: 24
            colors: [Qt.darker(Theme.felt, 1.6), Qt.darker(Theme.feltDeep, 1.4)]
            borderColor: Theme.feltDeep
            thickness: 2
        }
        Column {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 14 }
            width: parent.width - 20
            spacing: 8

            TapArea {
                objectName: "myRole"
                width: parent.width
                height: 58
                visible: page.presenter.myRole !== ""
                onClicked: page.presenter.ONRoleHelp()

                Plate { anchors.fill: parent; radius: 14; colors: [Theme.raised, Theme.card]; borderColor: Theme.gold; thickness: 1 }
                Column {
                    anchors.centerIn: parent
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "نقش شما"; size: Theme.caption; color: Theme.muted }
                    Label { objectName: "roleName"; anchors.horizontalCenter: parent.horizontalCenter; text: page.presenter.myRole; bold: true; color: Theme.goldLight }
                }
            }
            Tag {
                objectName: "watching"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: page.presenter.isSpectator
                icon: "eye"
                text: "در حال تماشای بازی"
            }
            Column {
                objectName: "status"
                width: parent.width
                visible: !page.presenter.isSpectator || page.presenter.living > 0
                spacing: 2

                Label { objectName: "living"; width: parent.width; text: "بازیکنان زنده: " + page.presenter.living; size: Theme.small; color: Theme.muted; centered: true; digits: true }
                Label { objectName: "shots"; width: parent.width; text: "شلیک‌های این دور: " + page.presenter.usedWeapons + " از ۲"; size: Theme.small; color: Theme.muted; centered: true; digits: true }
                Label { objectName: "rooms"; width: parent.width; text: "اتاق‌های ۰۹۰۰ این دور: " + page.presenter.usedRooms + " از ۲"; size: Theme.small; color: Theme.muted; centered: true; digits: true }
            }
            Label {
                objectName: "voteHint"
                width: parent.width
                visible: page.presenter.voteHint
                text: "رأی‌گیری: روی بازیکنی بزنید که باید از بازی بیرون برود. با زدن دوباره، رأی‌تان پس گرفته می‌شود."
                size: Theme.small
                color: Theme.goldLight
                centered: true
                wrap: true
            }
            Label {
                objectName: "speaker"
                width: parent.width
                visible: text !== ""
                text: page.presenter.speaker === "" ? "" : (page.presenter.night ? "در حال صحبت: " : "نوبت صحبت: ") + page.presenter.speaker
                size: Theme.small
                centered: true
                wrap: true
                digits: true
            }
        }
    }
    // Over the middle and the seats beside it, so that its buttons have room.
    RoomPanel {
        anchors { left: parent.left; right: parent.right; verticalCenter: middle.verticalCenter; leftMargin: 14; rightMargin: 14 }
        presenter: page.presenter
    }

    // The bottom menu; its cover holds it while an announcement plays.
    Plate {
        id: menu
        objectName: "menu"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 6 }
        height: page.menuHeight
        visible: page.presenter.menuHolder && page.presenter.menuShown && !page.presenter.dead && !page.presenter.isSpectator
        radius: 18
        colors: [Theme.card, Theme.sunken]
        borderColor: Theme.line
        thickness: 1

        RowLayout {
            anchors { fill: parent; margins: 4 }
            spacing: 2
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            MenuButton { objectName: "emojiPad"; icon: "emoticon"; text: "واکنش"; onClicked: page.presenter.EmojiPanelControl() }
            MenuButton { objectName: "help"; icon: "help-circle"; text: "نقش من"; onClicked: page.presenter.ONRoleHelp() }
            MenuButton {
                objectName: "challenge"
                icon: "sword"
                text: "چالش"
                enabled: page.presenter.challengeEnabled
                highlight: page.presenter.challengeEnabled
                onClicked: page.presenter.SendEmoji(3)
            }
            MenuButton { objectName: "inquiries"; icon: "magnify"; text: "استعلام"; enabled: page.presenter.hasInquiries; onClicked: page.presenter.ONInquiryManager() }
            MenuButton { objectName: "shoot"; visible: page.presenter.shootShown; icon: "crosshairs-gps"; text: "شلیک"; tint: Theme.danger; onClicked: page.presenter.SendShootReques() }
            MenuButton { objectName: "room"; visible: page.presenter.roomShown; icon: "phone-in-talk"; text: "۰۹۰۰"; onClicked: page.presenter.SendRoomReques() }
            MenuButton { objectName: "endTalk"; visible: page.presenter.endTalkShown; icon: "check"; text: "پایان صحبت"; tint: Theme.turquoise; onClicked: page.presenter.EndTalk() }
        }
        Rectangle {
            objectName: "menuCover"
            anchors.fill: parent
            radius: 18
            visible: page.presenter.menuCover
            color: Theme.alpha(Theme.ground, 0.7)

            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        }
    }
    Tag {
        objectName: "deadCover"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        visible: page.presenter.dead && !page.presenter.ended && !page.presenter.isSpectator
        icon: "eye"
        tint: Theme.muted
        text: "از بازی بیرون رفته‌اید و فقط تماشا می‌کنید"
    }

    Plate {
        id: emojiPad
        objectName: "pad"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: menu.top; bottomMargin: 6 }
        width: padRow.width + 16
        height: 56
        visible: page.presenter.emojiPad && menu.visible
        radius: 28
        colors: [Theme.raised]
        borderColor: Theme.gold
        thickness: 1

        Row {
            id: padRow
            anchors.centerIn: parent
            spacing: 2
            LayoutMirroring.enabled: true

            Repeater {
                model: page.presenter.emojis.length - 1

                TapArea {
                    required property int index
                    objectName: "emoji:" + (index + 2)
                    width: 40
                    height: 44
                    visible: page.presenter.emojiButtons
                    onClicked: page.presenter.SendEmoji(index + 2)

                    Label { anchors.centerIn: parent; text: page.presenter.emojis[parent.index + 1]; size: 24 }
                }
            }
        }
        PopIn { target: emojiPad }
    }

    Plate {
        id: endPanel
        objectName: "endGame"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        height: endLabel.implicitHeight + 32
        visible: page.presenter.ended
        radius: 18
        colors: ["#21406b", "#112238"]
        borderColor: Theme.gold
        thickness: 1.5

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        Label { id: endLabel; objectName: "endText"; anchors.centerIn: parent; width: parent.width - 24; text: page.presenter.endText; size: Theme.title; bold: true; centered: true; wrap: true }
        PopIn { target: endPanel }
    }

    Dialog {
        objectName: "doctorPanel"
        open: page.presenter.doctorPanel
        icon: "hospital"
        tint: Theme.success
        title: "دکتر، بیدار شوید"
        dismissible: false

        Label {
            width: parent.width
            text: "به بازیکن شماره " + page.presenter.woundedNumber + " شلیک شده است. نجاتش می‌دهید؟"
            centered: true
            wrap: true
            digits: true
        }
        buttons: [
            Button { objectName: "save"; Layout.fillWidth: true; text: "نجات بده"; onClicked: page.presenter.SendDoctorSaveReques(2) },
            Button { objectName: "dontSave"; Layout.fillWidth: true; kind: Button.Secondary; text: "نه"; onClicked: page.presenter.SendDoctorSaveReques(1) }
        ]
    }

    Dialog {
        objectName: "raienhartPanel"
        open: page.presenter.raienhartPanel
        icon: "eye"
        tint: Theme.danger
        title: page.presenter.raienhartQuestion
        onDismissed: page.presenter.CloseRaienhart()

        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 2
            spacing: 6
            LayoutMirroring.enabled: true

            Repeater {
                model: page.presenter.guesses

                Button {
                    required property var modelData
                    objectName: "guess:" + modelData.role
                    width: 140
                    compact: true
                    kind: Button.Secondary
                    text: modelData.label
                    onClicked: page.presenter.SendRaienhartGuess(modelData.role)
                }
            }
        }
        buttons: Button { objectName: "otherPlayer"; Layout.fillWidth: true; kind: Button.Ghost; text: "بازیکن دیگری را انتخاب می‌کنم"; onClicked: page.presenter.CloseRaienhart() }
    }

    Dialog {
        objectName: "help"
        open: page.presenter.helpShown
        icon: "help-circle"
        title: page.presenter.helpTitle === "" ? "راهنما" : page.presenter.helpTitle
        onDismissed: page.presenter.CloseRoleHelp()

        Label { objectName: "helpText"; width: parent.width; text: page.presenter.helpPage < 0 ? "نقشی برای شما نیست." : page.presenter.helpText; size: Theme.small; wrap: true }
        buttons: Button { objectName: "closeHelp"; Layout.fillWidth: true; kind: Button.Secondary; text: "متوجه شدم"; onClicked: page.presenter.CloseRoleHelp() }
    }

    Dialog {
        objectName: "inquiry"
        open: page.presenter.inquiryShown || page.presenter.inquiryBrowser
        icon: "magnify"
        title: page.presenter.inquiryBrowser ? page.presenter.inquiryCaption : "استعلام تازه"
        onDismissed: page.presenter.CloseInquiry()

        Label { width: parent.width; text: "دو نفری که بیرون رفته‌اند:"; size: Theme.small; color: Theme.muted; centered: true }
        Label { objectName: "side1"; width: parent.width; text: page.presenter.inquirySide1; bold: true; centered: true }
        Label { objectName: "side2"; width: parent.width; text: page.presenter.inquirySide2; bold: true; centered: true }
        Label { objectName: "weapons"; width: parent.width; text: "اسلحه‌های به‌کاررفته: " + page.presenter.inquiryWeapons; size: Theme.small; centered: true; digits: true }
        Label { objectName: "managerWeapons"; width: parent.width; text: "اسلحه‌های پیش گرداننده: " + page.presenter.inquiryManagerWeapons; size: Theme.small; centered: true; digits: true }
        Label { objectName: "pelaks"; width: parent.width; text: "اتاق‌های ۰۹۰۰ باز شده: " + page.presenter.inquiryPelaks; size: Theme.small; centered: true; digits: true }
        buttons: [
            Button { objectName: "back"; Layout.fillWidth: true; visible: page.presenter.inquiryBrowser && page.presenter.inquiryBack; compact: true; kind: Button.Secondary; text: "قبلی"; onClicked: page.presenter.NextInquiry(-1) },
            Button { objectName: "closeInquiry"; Layout.fillWidth: true; compact: true; kind: Button.Secondary; text: "بستن"; onClicked: page.presenter.CloseInquiry() },
            Button { objectName: "next"; Layout.fillWidth: true; visible: page.presenter.inquiryBrowser && page.presenter.inquiryNext; compact: true; kind: Button.Secondary; text: "بعدی"; onClicked: page.presenter.NextInquiry(1) }
        ]
    }

    Dialog {
        objectName: "exchangeResult"
        open: page.presenter.exchangeResult >= 0 || page.presenter.partizanSide || page.presenter.gashtapoSide
        icon: page.presenter.exchangeResult === 3 ? "hospital" : "swap-horizontal"
        title: ["اسلحه رد و بدل شد", "این اسلحه را نمی‌شود رد و بدل کرد", "گرداننده دیگر اسلحه‌ای ندارد", "دکتر کیست؟"][Math.max(0, page.presenter.exchangeResult)]
        onDismissed: page.presenter.CloseDialogs()

        Label {
            objectName: "exchangeText"
            width: parent.width
            text: page.presenter.partizanSide ? "اکنون با اسلحه‌ی گروه نجات، عضو گروه نجات هستید."
                : page.presenter.gashtapoSide ? "اکنون با اسلحه‌ی گشتاپو، عضو گشتاپو هستید."
                : page.presenter.exchangeResult === 3 ? "در وصیت خود روی بازیکنی بزنید که فکر می‌کنید دکتر است؛ اگر درست بگویید نجات پیدا می‌کنید."
                : ""
            visible: text !== ""
            size: Theme.small
            centered: true
            wrap: true
        }
        buttons: Button { objectName: "okDialog"; Layout.fillWidth: true; kind: Button.Secondary; text: "باشه"; onClicked: page.presenter.CloseDialogs() }
    }
}
