// The RoreZared table: the godfather on top, the passers below him in passing order, the box that goes round, and the
// viewer's own controls at the foot: his role, what he saw and took, stickers, his speaker and the accusation.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.RoreZared

TablePage {
    id: page

    required property RoreZaredTable presenter
    readonly property var backgrounds: ["art/background-street.svg", "art/background-parlour.svg", "art/background-harbour.svg"]
    readonly property bool selecting: presenter.accuseButton && (presenter.selectingState === 1 || presenter.selectingState === 2)

    Repeater {
        model: page.backgrounds

        Picture {
            required property int index
            required property string modelData
            anchors.fill: parent
            source: modelData
            opacity: index === page.presenter.background ? 0.55 : 0
            Behavior on opacity { NumberAnimation { duration: 1500 } }
        }
    }

    Column {
        id: top
        x: 60
        y: 8
        // Clear of the bar's corner on the left, and of the Back and the menu on the right.
        width: parent.width - 164
        spacing: 6

        Label { objectName: "caption"; width: parent.width; text: page.presenter.caption; size: Theme.small; bold: true; centered: true; wrap: true; color: Theme.goldLight }
        TurnBar {
            objectName: "timer"
            width: parent.width
            visible: page.presenter.turnSeconds > 0
            turn: page.presenter.turn
            seconds: page.presenter.turnSeconds
            pulsing: page.presenter.turnEnding
            secondsLeft: page.presenter.turnSecondsLeft
        }
    }
    Row {
        anchors { right: parent.right; rightMargin: 10; top: parent.top; topMargin: page.barHeight + 2 }
        spacing: 4
        Picture { width: 24; height: 24; source: "art/smoke.svg" }
        Label { objectName: "smoke"; anchors.verticalCenter: parent.verticalCenter; text: "سیگار " + page.presenter.smoke; size: Theme.small; digits: true }
    }

    Flow {
        id: seats
        objectName: "seats"
        anchors { top: parent.top; topMargin: page.barHeight + 28; left: parent.left; right: parent.right; leftMargin: 6; rightMargin: 6; bottom: controls.top }
        spacing: 0
        LayoutMirroring.enabled: true

        Repeater {
            model: page.presenter.seats

            RoreSeat {
                // The godfather sits alone on the top row.
                width: isGodfather ? seats.width : Math.floor(seats.width / 3)
                height: isGodfather ? 124 : Math.max(implicitHeight, Math.min(160, (seats.height - 124) / 3))
                // The godfather accuses anybody but himself.
                tappable: page.selecting && !killed && !(isMe && page.presenter.selectingState === 2)
                onTapped: page.presenter.TapSeat(userId)
            }
        }
    }

    Tag {
        id: banner
        objectName: "micBanner"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: controls.top; bottomMargin: 8 }
        visible: page.presenter.micOpen
        icon: "microphone"
        text: "میکروفون شما باز است"

        PopIn { target: banner }
    }
    Tag {
        objectName: "watching"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: controls.top; bottomMargin: 8 }
        visible: page.presenter.watching && !page.presenter.endOpen
        icon: "eye"
        text: "در حال تماشای بازی"
    }

    Plate {
        id: controls
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        height: 116
        radius: 18
        colors: [Theme.card, Theme.sunken]
        borderColor: Theme.line
        thickness: 1

        ColumnLayout {
            anchors { fill: parent; margins: 8 }
            spacing: 6
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                TapArea {
                    id: roleButton
                    objectName: "myRole"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    enabled: page.presenter.myRole !== ""
                    onClicked: page.presenter.ShowMyRollAbility()

                    Plate { anchors.fill: parent; radius: 12; colors: [Theme.raised, Theme.card]; borderColor: Theme.gold; thickness: 1 }
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        Picture { id: rolePicture; width: 30; height: 30; visible: page.presenter.myRolePicture !== ""; source: page.presenter.myRolePicture }
                        Label {
                            objectName: "roleName"
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.presenter.watching ? "تماشاگر" : page.presenter.myRole === "" ? "هنوز نقشی ندارید" : page.presenter.myRole
                            bold: true
                        }
                    }
                    SequentialAnimation {
                        running: page.presenter.roleReveal > 0
                        loops: 1
                        NumberAnimation { target: rolePicture; property: "scale"; from: 0.2; to: 1.25; duration: 400 }
                        NumberAnimation { target: rolePicture; property: "scale"; to: 1; duration: 200 }
                    }
                }
                Button {
                    objectName: "accuse"
                    visible: page.presenter.accuseButton
                    compact: true
                    kind: page.presenter.selectingState === 2 ? Button.Danger : Button.Primary
                    icon: "account-search"
                    text: page.presenter.selectingState === 2 ? "انصراف" : "اتهام"
                    onClicked: page.presenter.GetItemMode()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                Button { objectName: "boxItems"; Layout.fillWidth: true; kind: Button.Secondary; compact: true; icon: "package-variant-closed"; text: "جعبه"; onClicked: page.presenter.ShowItemPanel(1) }
                Button { objectName: "myItems"; Layout.fillWidth: true; kind: Button.Secondary; compact: true; icon: "briefcase"; text: "جیب من"; onClicked: page.presenter.ShowItemPanel(2) }
                IconButton { objectName: "stickers"; icon: "emoticon-happy"; fill: Theme.raised; color: Theme.gold; visible: !page.presenter.watching; onClicked: stickerPanel.open = true }
                IconButton { objectName: "speaker"; icon: page.presenter.speakerOff ? "volume-off" : "volume-high"; fill: Theme.raised; onClicked: page.presenter.ToggleSpeaker() }
            }
        }
    }

    BigBox { open: page.presenter.bigBoxOpen && !page.presenter.watching; presenter: page.presenter }

    Dialog {
        objectName: "itemPanel"
        open: page.presenter.itemPanel !== 0
        icon: page.presenter.itemPanel === 1 ? "package-variant-closed" : "briefcase"
        title: page.presenter.itemPanel === 1 ? "جعبه وقتی به دست من رسید" : "آنچه از جعبه برداشتم"
        onDismissed: page.presenter.ShowItemPanel(0)

        Label { objectName: "items"; width: parent.width; text: page.presenter.itemPanelText; centered: true; wrap: true; digits: true }
        Label {
            width: parent.width
            text: page.presenter.itemPanel === 1 ? "دیگران نمی‌دانند جعبه با چه چیزهایی به دست شما رسید." : "این را فقط خودتان می‌بینید."
            size: Theme.small
            color: Theme.muted
            centered: true
            wrap: true
        }
        buttons: Button { objectName: "closeItems"; Layout.fillWidth: true; kind: Button.Danger; text: "بستن"; onClicked: page.presenter.ShowItemPanel(0) }
    }

    Dialog {
        objectName: "help"
        open: page.presenter.helpOpen
        title: page.presenter.helpTitle
        onDismissed: page.presenter.CloseHelp()

        Picture { anchors.horizontalCenter: parent.horizontalCenter; width: 72; height: 72; source: page.presenter.helpPicture }
        Label { objectName: "helpText"; width: parent.width; text: page.presenter.helpText; size: Theme.small; wrap: true }
        buttons: Button { objectName: "closeHelp"; Layout.fillWidth: true; kind: Button.Secondary; text: "بازگشت"; onClicked: page.presenter.CloseHelp() }
    }

    Dialog {
        objectName: "killer"
        open: page.presenter.killerQuestion !== ""
        icon: "sword"
        tint: Theme.danger
        title: "نوبت قاتل"
        onDismissed: page.presenter.CloseKillerPanel()

        Label { objectName: "question"; width: parent.width; text: page.presenter.killerQuestion; centered: true; wrap: true; digits: true }
        buttons: [
            Button { objectName: "kill"; Layout.fillWidth: true; kind: Button.Danger; text: "بکش"; onClicked: page.presenter.KillerSelectingMode() },
            Button { objectName: "spare"; Layout.fillWidth: true; kind: Button.Secondary; text: "نه"; onClicked: page.presenter.CloseKillerPanel() }
        ]
    }

    Dialog {
        id: stickerPanel
        objectName: "stickerPanel"
        open: false
        title: "استیکر"
        onDismissed: open = false

        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 4
            spacing: 10

            Repeater {
                model: page.presenter.stickers

                TapArea {
                    required property int index
                    required property string modelData
                    objectName: "sticker" + index
                    width: 56
                    height: 56
                    onClicked: { stickerPanel.open = false; page.presenter.SendSticker(index) }

                    Picture { anchors.fill: parent; source: parent.modelData }
                }
            }
        }
    }

    // Over the controls, so that the revealed seats stay in sight.
    Plate {
        id: endPanel
        objectName: "endGame"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        height: endColumn.height + 28
        visible: page.presenter.endOpen
        radius: 18
        colors: page.presenter.won ? ["#1f6b45", "#124030"] : ["#6b1f2c", "#40121b"]
        borderColor: page.presenter.won ? Theme.success : Theme.danger
        thickness: 1.5

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        Column {
            id: endColumn
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 8

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Icon { name: page.presenter.won ? "trophy" : "emoticon-sad"; size: 28; color: page.presenter.won ? Theme.goldLight : Theme.text }
                Label { objectName: "result"; anchors.verticalCenter: parent.verticalCenter; text: page.presenter.watching ? "بازی تمام شد" : page.presenter.won ? "برنده شدین" : "باختید"; size: Theme.title; bold: true }
            }
            Label { objectName: "winners"; width: parent.width; text: page.presenter.winners; centered: true; wrap: true }
        }

        PopIn { target: endPanel }
    }

    Tag {
        id: topMessage
        objectName: "topMessage"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: page.barHeight + 40 }
        visible: page.presenter.topMessage !== ""
        tint: Theme.goldLight
        text: page.presenter.topMessage

        PopIn { target: topMessage }
    }

    TableBack { table: page.presenter }
}
