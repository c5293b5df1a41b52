// The ShadowCouncil table: the status line and the countdown under the in-game bar, the two boards, the seats, the
// viewer's controls at the foot, and the panels that each step of a round opens.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.ShadowCouncil

TablePage {
    id: page

    required property ShadowCouncilTable presenter
    readonly property var roleNames: ["لیبرال", "فاشیست", "رهبر فاشیست‌ها", "کمونیست", "معاون سوسیالیست"]
    readonly property var roleColours: ["#4f8ff0", "#d2413a", "#8e1b2c", "#c23b22", "#e08a2c"]
    readonly property var roleIcons: ["scale-balance", "sword", "crown", "star", "human-handsup"]

    function shown(panel) { return presenter.panels.indexOf(panel) >= 0 }

    Column {
        id: top
        x: 12
        y: page.barHeight + 2
        width: parent.width - 24
        spacing: 6

        Label {
            objectName: "status"
            width: parent.width
            height: Math.max(implicitHeight, 36)
            text: page.presenter.status
            size: Theme.small
            bold: true
            centered: true
            wrap: true
            color: Theme.goldLight
        }
        ProgressBar {
            objectName: "timer"
            width: parent.width
            height: 5
            opacity: page.presenter.timerShown ? 1 : 0
            value: page.presenter.timerFill
            tint: value < 0.25 ? Theme.danger : Theme.gold
        }
        Boards { width: parent.width; presenter: page.presenter }
    }

    Item {
        id: seatArea
        anchors { top: top.bottom; topMargin: 10; bottom: controls.top; bottomMargin: 48; left: parent.left; right: parent.right }
    }
    Grid {
        id: seats
        objectName: "seats"
        // Two rows at most, in the middle of the room that the boards and the controls leave.
        anchors.centerIn: seatArea
        columns: 5
        columnSpacing: 2
        rowSpacing: 4
        LayoutMirroring.enabled: true

        Repeater {
            model: page.presenter.seats

            CouncilSeat {
                width: Math.floor((page.width - 16) / 5)
                height: Math.max(100, Math.min(150, seatArea.height / 2 - 4))
                selectable: page.presenter.isOverseer
                onTapped: page.presenter.isOverseer ? page.presenter.OnClientClicked(place) : page.presenter.TapSeat(place)
            }
        }
    }

    Tag {
        id: hint
        objectName: "hint"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: controls.top; bottomMargin: 8 }
        readonly property string choosing: page.shown("chancellorSelection") ? "روی صندلی صدراعظم مورد نظرتان بزنید"
                                         : page.shown("execute") ? "روی صندلی کسی که اعدام می‌شود بزنید"
                                         : page.shown("investigate") ? "روی صندلی کسی که بررسی می‌شود بزنید"
                                         : page.shown("nextPresidentSelect") ? "روی صندلی رئیس‌جمهور بعدی بزنید"
                                         : page.presenter.micOpen ? "میکروفون شما باز است" : ""
        visible: choosing !== ""
        icon: page.presenter.micOpen && !page.shown("chancellorSelection") ? "microphone" : "cursor-pointer"
        tint: Theme.goldLight
        text: choosing
    }

    Plate {
        id: controls
        objectName: "controls"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        height: 60
        radius: 18
        colors: [Theme.card, Theme.sunken]
        borderColor: Theme.line
        thickness: 1

        RowLayout {
            anchors { fill: parent; margins: 8 }
            spacing: 6
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            Button {
                objectName: "talk"
                Layout.fillWidth: true
                visible: page.presenter.talkShown && !page.presenter.isSpectator
                compact: true
                kind: page.presenter.talkState === 2 ? Button.Danger : page.presenter.talkState === 1 ? Button.Secondary : Button.Primary
                icon: page.presenter.talkState === 2 ? "microphone-off" : page.presenter.talkState === 1 ? "close" : "human-handsup"
                text: page.presenter.talkState === 2 ? "پایان صحبت" : page.presenter.talkState === 1 ? "انصراف از صف" : "نوبت بگیر"
                onClicked: page.presenter.talkState === 2 ? page.presenter.OnEndTalkTurn()
                           : page.presenter.talkState === 1 ? page.presenter.OnCancelTalkTurn() : page.presenter.OnRequestTalkTurn()
            }
            Label {
                objectName: "talkMessage"
                Layout.fillWidth: true
                visible: !talk.visible
                readonly property Item talk: parent.children[0]
                text: page.presenter.isOverseer ? "شما ناظر این بازی هستید"
                      : page.presenter.isSpectator ? "در حال تماشای بازی"
                      : page.presenter.talkShown ? page.presenter.talkMessage : page.roleNames[page.presenter.myRole]
                size: Theme.small
                color: Theme.muted
                wrap: true
            }
            IconButton { objectName: "moderator"; visible: page.presenter.isOverseer; icon: "security"; fill: Theme.raised; color: Theme.gold; onClicked: moderatorPanel.open = true }
            IconButton { objectName: "emojiButton"; visible: page.presenter.emojiButton; icon: "emoticon-happy"; fill: Theme.raised; color: Theme.gold; onClicked: page.presenter.ToggleEmojiePanel() }
            IconButton { objectName: "speaker"; icon: page.presenter.speakerOff ? "volume-off" : "volume-high"; fill: Theme.raised; onClicked: page.presenter.ToggleSpeaker() }
        }
    }
    Label {
        objectName: "denied"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: controls.top; bottomMargin: 44 }
        visible: page.presenter.talkShown && page.presenter.talkMessage !== "فاز صحبت"
        text: page.presenter.talkMessage
        size: Theme.small
        color: Theme.danger
    }

    TableBack { table: page.presenter; z: 11 }

    // ---- Panels of the round

    Dialog {
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        objectName: "role"
        open: page.shown("role")
        icon: page.roleIcons[page.presenter.myRole]
        tint: page.roleColours[page.presenter.myRole]
        title: "نقش شما: " + page.roleNames[page.presenter.myRole]
        dismissible: false

        Label {
            width: parent.width
            text: page.presenter.myRole === 0 ? "با لیبرال‌ها پنج قانون لیبرال تصویب کنید یا رهبر فاشیست‌ها را پیدا و اعدام کنید."
                  : page.presenter.myRole === 2 ? "هویتتان را پنهان کنید: اگر پس از سه قانون فاشیستی صدراعظم شوید، فاشیست‌ها می‌برند."
                  : "به رهبرتان کمک کنید صدراعظم شود یا شش قانون فاشیستی تصویب کنید."
            size: Theme.small
            centered: true
            wrap: true
        }
    }
    Tag {
        objectName: "president"
        anchors { horizontalCenter: parent.horizontalCenter; top: seats.bottom; topMargin: 8 }
        visible: page.shown("president")
        icon: "tie"
        tint: Theme.goldLight
        text: "رئیس‌جمهور این دور: " + page.presenter.presidentName
    }
    Dialog {
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        objectName: "confirmChancellor"
        open: page.shown("confirmChancellor")
        icon: "account-switch"
        title: "نامزد صدراعظمی: " + page.presenter.chancellorName
        dismissible: false

        Label { width: parent.width; text: "همین نامزد به رأی گذاشته شود یا نفر دیگری را نامزد می‌کنید؟"; size: Theme.small; centered: true; wrap: true }
        buttons: [
            Button { objectName: "keep"; Layout.fillWidth: true; text: "تأیید"; onClicked: page.presenter.ConfirmChancellorResponse(true) },
            Button { objectName: "change"; Layout.fillWidth: true; kind: Button.Secondary; text: "تغییر نامزد"; onClicked: page.presenter.ConfirmChancellorResponse(false) }
        ]
    }
    Dialog {
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        objectName: "election"
        open: page.shown("election")
        icon: "thumbs-up-down"
        title: "رأی به دولت"
        dismissible: false

        Label { objectName: "government"; width: parent.width; text: "رئیس‌جمهور: " + page.presenter.presidentName + "\nصدراعظم: " + page.presenter.chancellorName; centered: true; wrap: true }
        Label {
            objectName: "myVote"
            width: parent.width
            visible: page.presenter.myBallot >= 0
            text: page.presenter.myBallot === 1 ? "رأی شما: بله" : "رأی شما: نه"
            color: page.presenter.myBallot === 1 ? Theme.success : Theme.danger
            bold: true
            centered: true
        }
        buttons: [
            Button { objectName: "yes"; Layout.fillWidth: true; visible: page.presenter.myBallot < 0; kind: Button.Accent; text: "بله"; onClicked: page.presenter.Vote(true) },
            Button { objectName: "no"; Layout.fillWidth: true; visible: page.presenter.myBallot < 0; kind: Button.Danger; text: "نه"; onClicked: page.presenter.Vote(false) }
        ]
    }
    Tag {
        objectName: "electionResult"
        anchors { horizontalCenter: parent.horizontalCenter; top: seats.bottom; topMargin: 8 }
        visible: page.shown("electionResult")
        icon: page.presenter.elected ? "check-circle" : "close-octagon"
        tint: page.presenter.elected ? Theme.success : Theme.danger
        text: page.presenter.elected ? "دولت رأی آورد: " + page.presenter.presidentName + " و " + page.presenter.chancellorName : "دولت رأی نیاورد"
    }
    Dialog {
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        objectName: "rules"
        open: page.shown("ruleDisposal") || page.shown("ruleApproval") || page.shown("examine")
        icon: page.shown("examine") ? "eye" : "file-multiple"
        title: page.shown("ruleDisposal") ? "یک کارت را دور بریزید" : page.shown("ruleApproval") ? "یک کارت را تصویب کنید" : "سه کارت بعدی"
        dismissible: false

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            LayoutMirroring.enabled: true

            Repeater {
                model: page.presenter.cards

                TapArea {
                    required property int index
                    required property string modelData
                    objectName: "card" + index
                    width: 72
                    height: 100
                    enabled: !page.shown("examine")
                    onClicked: page.shown("ruleDisposal") ? page.presenter.DiscardRule(index) : page.presenter.ApproveRule(index)

                    PolicyCard { anchors.fill: parent; party: parent.modelData }
                }
            }
        }
        Label {
            width: parent.width
            text: page.shown("examine") ? "این کارت‌ها به همین ترتیب بالای دسته می‌مانند." : "روی کارت بزنید."
            size: Theme.small
            color: Theme.muted
            centered: true
        }
        buttons: Button {
            objectName: "vetoRequest"
            Layout.fillWidth: true
            visible: page.shown("ruleApproval") && page.presenter.vetoButton
            enabled: !page.presenter.vetoWaiting
            kind: Button.Secondary
            text: page.presenter.vetoWaiting ? "در انتظار جواب..." : "درخواست وتو"
            onClicked: page.presenter.RequestVeto()
        }
    }
    Plate {
        id: approved
        objectName: "ruleApproved"
        anchors.centerIn: seats
        visible: page.shown("ruleApproved")
        width: 200
        height: 150
        radius: 18
        colors: page.presenter.approvedCard === "Fascist" ? ["#7d1f1a", "#3a1010"] : ["#1f4f9e", "#0f2547"]
        borderColor: page.presenter.approvedCard === "Fascist" ? "red" : "cyan"
        thickness: 2

        Column {
            anchors.centerIn: parent
            spacing: 8
            PolicyCard { anchors.horizontalCenter: parent.horizontalCenter; width: 56; height: 78; party: page.presenter.approvedCard }
            Label { objectName: "approvedText"; anchors.horizontalCenter: parent.horizontalCenter; text: page.presenter.approvedChaos ? "با آشوب تصویب شد" : "قانون تصویب شد"; bold: true }
        }
        PopIn { target: approved }
    }
    Tag {
        objectName: "named"
        anchors { horizontalCenter: parent.horizontalCenter; top: seats.bottom; topMargin: 8 }
        visible: page.shown("execution") || page.shown("investigation") || page.shown("nextPresidentSelection")
        icon: page.shown("execution") ? "target" : page.shown("investigation") ? "magnify" : "account-star"
        tint: page.shown("execution") ? Theme.danger : Theme.goldLight
        text: (page.shown("execution") ? "اعدام شد: " : page.shown("investigation") ? "بررسی هویت شد: " : "رئیس‌جمهور بعدی: ") + page.presenter.panelName
    }
    Dialog {
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        objectName: "investigationResult"
        open: page.shown("investigationResult")
        icon: page.presenter.investigatedParty === "Fascist" ? "sword" : "scale-balance"
        tint: page.presenter.investigatedParty === "Fascist" ? "#d2413a" : "#4f8ff0"
        title: page.presenter.panelName + (page.presenter.investigatedParty === "Fascist" ? " فاشیست است" : page.presenter.investigatedParty === "Liberal" ? " لیبرال است" : page.presenter.investigatedParty === "Communist" ? " کمونیست است" : " سوسیالیست است")

        Label { width: parent.width; text: "این را فقط شما می‌دانید."; size: Theme.small; color: Theme.muted; centered: true }
    }
    Dialog {
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        objectName: "vetoRequest"
        open: page.shown("vetoRequest")
        icon: "block-helper"
        title: "صدراعظم درخواست وتو داده است"
        dismissible: false

        Label { width: parent.width; text: "اگر بپذیرید هر دو کارت دور ریخته می‌شوند و شمارندهٔ آشوب یکی بالا می‌رود."; size: Theme.small; centered: true; wrap: true }
        buttons: [
            Button { objectName: "acceptVeto"; Layout.fillWidth: true; text: "می‌پذیرم"; onClicked: page.presenter.VetoResponse(true) },
            Button { objectName: "rejectVeto"; Layout.fillWidth: true; kind: Button.Secondary; text: "نمی‌پذیرم"; onClicked: page.presenter.VetoResponse(false) }
        ]
    }
    Tag {
        objectName: "vetoAccepted"
        anchors { horizontalCenter: parent.horizontalCenter; top: seats.bottom; topMargin: 8 }
        visible: page.shown("veto")
        icon: "block-helper"
        tint: Theme.goldLight
        text: "وتو پذیرفته شد: هیچ قانونی تصویب نشد"
    }

    Dialog {
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        objectName: "emojiPad"
        open: page.presenter.emojiOpen
        title: "ایموجی"
        onDismissed: page.presenter.ToggleEmojiePanel()

        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 6
            spacing: 4

            Repeater {
                model: page.presenter.emojis

                TapArea {
                    required property int index
                    required property string modelData
                    objectName: "emoji" + index
                    width: 44
                    height: 44
                    onClicked: page.presenter.SendEmojie(index)

                    Text { anchors.centerIn: parent; text: parent.modelData; font.pixelSize: 28 }
                }
            }
        }
    }

    ModeratorPanel { id: moderatorPanel; presenter: page.presenter; open: false }

    Plate {
        id: endPanel
        objectName: "gameEnd"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        height: endColumn.height + 28
        visible: page.shown("gameEnd")
        radius: 18
        readonly property bool fascists: page.presenter.winner === "Fascist"
        colors: fascists ? ["#7d1f1a", "#3a1010"] : page.presenter.winner === "Liberal" ? ["#1f4f9e", "#0f2547"] : [Theme.card, Theme.sunken]
        borderColor: fascists ? "#ffb3a8" : "#b8d4ff"
        thickness: 1.5

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        Column {
            id: endColumn
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 6

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Icon { name: endPanel.fascists ? "sword" : "scale-balance"; size: 28; color: "white" }
                Label {
                    objectName: "result"
                    anchors.verticalCenter: parent.verticalCenter
                    text: endPanel.fascists ? "فاشیست‌ها بردند" : page.presenter.winner === "Liberal" ? "لیبرال‌ها بردند" : page.presenter.winner === "Communist" ? "کمونیست‌ها بردند" : "بازی تمام شد"
                    size: Theme.title
                    bold: true
                }
            }
            Label { objectName: "reason"; width: parent.width; text: page.presenter.reasonText; centered: true; wrap: true; color: Theme.goldLight }
            Label { objectName: "winners"; width: parent.width; text: page.presenter.winnersText.trim(); centered: true; wrap: true; size: Theme.small }
        }
        PopIn { target: endPanel }
    }
}
