// The Shelem table: the trick counts, the contract and the hokm on top, four seats round the trick, the viewer's hand below, and the
// bid sheet, the suit choice, the scoreboard and the result over the felt when they are wanted.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Shelem

TablePage {
    id: page

    required property ShelemTable presenter
    readonly property var teamColors: [Theme.danger, Theme.info]
    // The suits by the names that travel, and their signs and Persian names.
    readonly property var suits: ["Spear", "Heart", "Diamond", "Club"]
    readonly property var suitWords: ({ Spear: "pik", Heart: "del", Diamond: "khesht", Club: "geshniz" })
    readonly property var suitNames: ({ Spear: "پیک", Heart: "دل", Diamond: "خشت", Club: "گشنیز" })

    // The board under the in-game bar: the chips on top, the seats with their fans round the trick, the piles of won
    // tricks, the status and the score chip over the hand, which lies at the bottom in one to three rows. The
    // presenter solves every place for the board's size.
    Item {
        id: table

        readonly property var board: page.presenter.board
        readonly property bool ready: board.ready === true

        function fit() { page.presenter.FitBoard(width, height) }

        anchors { top: parent.top; topMargin: page.barHeight; bottom: parent.bottom; left: parent.left; right: parent.right }
        onWidthChanged: fit()
        onHeightChanged: fit()
        Component.onCompleted: fit()

        Felt {
            visible: table.ready
            x: 6
            width: parent.width - 12
            y: table.ready ? table.board.tricksChip.y + table.board.tricksChip.height + 6 : 0
            height: table.ready ? Math.max(0, table.board.scoreChip.y - 6 - y) : 0
        }
        // The top band: the trick counts on the left, the contract on the right. The app's timed notices stand
        // between them, under the in-game bar and above the partner's portrait.
        Chip {
            objectName: "tricksChip"
            key: "tricksChip"
            Label { objectName: "tricksText"; anchors.centerIn: parent; text: "\u200F" + Ui.digits(page.presenter.usTricks + " – " + page.presenter.themTricks); size: parent.textSize; bold: true }
        }
        Chip {
            objectName: "targetChip"
            key: "targetChip"
            tint: Theme.gold
            Label { objectName: "targetText"; anchors.centerIn: parent; text: Ui.digits(page.presenter.targetText || "—"); size: parent.textSize; bold: true; color: Theme.goldLight }
        }
        NoticeSpot {
            visible: table.ready
            x: table.ready ? table.board.tricksChip.x + table.board.tricksChip.width + 4 : 0
            width: table.ready ? table.board.targetChip.x - 4 - x : 0
            height: table.ready ? Math.max(0, table.board.seats[2].anchor.y - table.board.avatarSize / 2 - 4) : 0
        }
        // The hokm under the trick counts: its suit and name, or a dash until it is named.
        Chip {
            id: hokmChip
            objectName: "hokmChip"
            key: "hokmChip"
            tint: page.presenter.hokm ? Theme.gold : Theme.line
            Row {
                anchors.centerIn: parent
                spacing: 4
                SuitIcon { objectName: "hokmSuitIcon"; anchors.verticalCenter: parent.verticalCenter; visible: page.presenter.hokm !== ""; size: hokmChip.height * 0.6; suit: page.suitWords[page.presenter.hokm] ?? "" }
                Label { objectName: "hokmSuitName"; anchors.verticalCenter: parent.verticalCenter; text: page.suitNames[page.presenter.hokm] ?? "—"; size: hokmChip.textSize; bold: true }
            }
        }
        // The score of the viewer's side, right in the pile band; a tap opens the scoreboard.
        Chip {
            objectName: "scoreChip"
            key: "scoreChip"
            TapArea { objectName: "openScoreboard"; anchors.fill: parent; onClicked: page.presenter.ToggleScoreboard() }
            Row {
                anchors.centerIn: parent
                spacing: 4
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "format-list-numbers"; size: 16; color: Theme.muted }
                Label { objectName: "scoreText"; anchors.verticalCenter: parent.verticalCenter; text: page.presenter.scoreText; markup: true; size: Theme.small; bold: true }
            }
        }
        Item {
            anchors.fill: parent

            Repeater {
                model: table.ready ? page.presenter.seats : null

                ShelemSeatView {
                    presenter: page.presenter
                    over: flying
                    teamColor: page.teamColors[place % 2]
                }
            }
        }
        Item {
            objectName: "trick"
            anchors.fill: parent
            visible: table.ready

            Repeater {
                model: table.ready ? 4 : 0

                CardSpot {
                    required property int index
                    readonly property var spot: table.board.trick[index]
                    motion: page.presenter.motion
                    over: flying
                    name: "trick:" + index
                    width: table.board.trickCardWidth
                    x: spot.centre.x - width / 2
                    y: spot.centre.y - height / 2
                    tilt: spot.tilt
                }
            }
            CardSpot {
                motion: page.presenter.motion
                over: flying
                name: "deck"
                width: table.ready ? table.board.trickCardWidth : 56
                tilt: 90
                x: trickCentre.x - width / 2
                y: trickCentre.y - height / 2
            }
        }
        // The middle of the trick, where the banner and the sheets stand.
        Item { id: trickCentre; x: table.ready ? table.board.trick[0].centre.x : table.width / 2; y: table.ready ? (table.board.trick[0].centre.y + table.board.trick[2].centre.y) / 2 : table.height / 2 }
        ShelemWonPile { presenter: page.presenter; over: flying; ours: true }
        ShelemWonPile { presenter: page.presenter; over: flying; ours: false }
        Hand {
            id: hand
            objectName: "hand"
            readonly property real rowsHeight: lift + cardHeight + (rows - 1) * rowStep
            visible: table.ready
            width: parent.width
            y: (table.ready ? table.board.handBottom : parent.height) - rowsHeight
            height: page.presenter.isSpectator ? 70 : rowsHeight
            rows: table.ready ? table.board.handRows : 1
            cardWidth: table.ready ? table.board.handCardWidth : 60
            pitch: table.ready ? table.board.handPitch : -1
            rowStep: table.ready ? table.board.handRowStep : cardWidth * 0.88
            arched: false
            keepsLines: true
            model: page.presenter.hand
            active: page.presenter.myTurn || page.presenter.discarding
            onPicked: card => page.presenter.PickCard(card)

            // Above the seat of the player watched, which stands where a hand would lie.
        Tag { objectName: "watching"; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشا..." }
            CardSpot { motion: page.presenter.motion; over: flying; name: "hand"; width: hand.cardWidth; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom } }
        }
        Tag {
            objectName: "statusChip"
            x: table.ready ? table.board.status.x + (table.board.status.width - width) / 2 : 0
            y: table.ready ? table.board.status.y + (table.board.status.height - height) / 2 : 0
            // The sheets say it in their own titles, and would cut this line in two.
            visible: table.ready && page.presenter.status !== "" && !bidSheet.visible && !suitChoice.visible
            tint: Theme.goldLight
            text: page.presenter.status
        }
        TurnBar {
            objectName: "turnBar"
            x: table.ready ? table.board.status.x : 0
            y: table.ready ? table.board.status.y + table.board.status.height - height : 0
            width: table.ready ? table.board.status.width : 0
            // Shown while any of the viewer's time is left. Set at each change of the time rather than bound to it,
            // since the bar's clock runs only while the bar shows.
            property bool timeUp: false
            onValueChanged: timeUp = value <= 0
            visible: table.ready && !page.presenter.isSpectator && page.presenter.turnPlace === 0 && !timeUp
            shaded: true
            okColor: table.board.barShades[0]
            warnColor: table.board.barShades[1]
            lowColor: table.board.barShades[2]
            turn: page.presenter.turn
            seconds: page.presenter.turnSeconds
            secondsLeft: page.presenter.turnSecondsLeft
            pulsing: page.presenter.turnEnding
        }
        // Over the felt, the seats and the hand, under the notices and sheets.
        CardLayer { id: flying; objectName: "flying"; anchors.fill: parent; motion: page.presenter.motion }
        Card {
            objectName: "banner"
            x: trickCentre.x - width / 2
            y: trickCentre.y - height / 2
            visible: page.presenter.banner !== "" && !bidSheet.visible
            width: 200
            height: bannerLabel.implicitHeight + 24
            radius: 16
            border.color: Theme.gold
            Label { id: bannerLabel; objectName: "bannerText"; anchors.centerIn: parent; width: parent.width - 20; text: page.presenter.banner; markup: true; centered: true; wrap: true; bold: true; color: Theme.goldLight }
        }
        BidSheet {
            id: bidSheet
            objectName: "bidSheet"
            x: (table.width - width) / 2
            y: Math.max(0, trickCentre.y - height / 2)
            visible: page.presenter.bidding
        }
        SuitPanel {
            id: suitChoice
            objectName: "suitPanel"
            x: (table.width - width) / 2
            y: Math.max(0, trickCentre.y - height / 2)
            visible: page.presenter.choosingSuit
        }
    }

    Scoreboard {
        id: scoreboard
        objectName: "scoreboard"
        // Low on the screen, clear of the notices that the app shows higher up.
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 10 }
        width: Math.min(parent.width - 24, 380)
        visible: page.presenter.scoreboardOpen || page.presenter.resultShown
    }

    // A heads-up chip over its rectangle of the board.
    component Chip: Rectangle {
        // The board's name of its rectangle.
        required property string key
        readonly property rect rect: table.ready ? table.board[key] : Qt.rect(0, 0, 0, 0)
        property color tint: Theme.line
        readonly property int textSize: Math.max(11, Math.min(15, Math.round(height * 0.5)))

        visible: table.ready
        x: rect.x
        y: rect.y
        width: rect.width
        height: rect.height
        radius: height / 2
        color: Theme.alpha(Theme.ground, 0.85)
        border { color: tint; width: 1.5 }
    }

    // Asks for a bid: a number moved by steps of five, or a pass; after a shelem, a double or a pass.
    component BidSheet: Card {
        id: sheet

        width: 250
        height: sheetColumn.height + 24
        radius: 18
        border.color: Theme.gold
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        PopIn { target: sheet }
        Column {
            id: sheetColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            Label { width: parent.width; centered: true; bold: true; color: Theme.gold; text: page.presenter.doubleOffer ? "شلم اعلام شد" : "امتیاز تعهد را انتخاب کنید" }
            Row {
                visible: !page.presenter.doubleOffer
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                Button { objectName: "plus"; width: 56; compact: true; kind: Button.Secondary; text: "+۵"; onClicked: page.presenter.StepBid(1) }
                Label { objectName: "number"; width: 70; height: 44; verticalAlignment: Text.AlignVCenter; centered: true; digits: true; size: Theme.display; bold: true; text: page.presenter.bidValue }
                Button { objectName: "minus"; width: 56; compact: true; kind: Button.Secondary; text: "−۵"; onClicked: page.presenter.StepBid(-1) }
            }
            Button { objectName: "shelem"; visible: !page.presenter.doubleOffer; width: parent.width; compact: true; kind: Button.Accent; text: Ui.digits("شلم " + page.presenter.topBid); onClicked: page.presenter.SetTargetToMax() }
            Button { objectName: "double"; visible: page.presenter.doubleOffer; width: parent.width; kind: Button.Danger; text: Ui.digits("سرشلم · " + page.presenter.doubleValue); onClicked: page.presenter.Double() }
            Row {
                width: parent.width
                spacing: 8
                Button { objectName: "submit"; visible: !page.presenter.doubleOffer; width: (parent.width - 8) / 2; text: "تأیید"; onClicked: page.presenter.SubmitBid() }
                Button { objectName: "pass"; width: page.presenter.doubleOffer ? parent.width : (parent.width - 8) / 2; kind: Button.Secondary; text: "پاس"; onClicked: page.presenter.Pass() }
            }
        }
    }

    // The hokm named with a joker that opens the hand.
    component SuitPanel: Card {
        id: suitPanel

        width: 250
        height: 132
        radius: 18
        border.color: Theme.gold
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        PopIn { target: suitPanel }
        Label { y: 12; width: parent.width; centered: true; bold: true; color: Theme.gold; text: "خال حکم را انتخاب کنید" }
        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
            spacing: 4

            Repeater {
                model: page.suits

                TapArea {
                    id: choice
                    required property string modelData
                    objectName: modelData
                    width: 54
                    height: 70
                    onClicked: page.presenter.ChooseSuit(modelData)

                    PressFeedback { area: choice }
                    Rectangle { anchors.fill: parent; radius: 10; color: Theme.text }
                    SuitIcon { anchors.horizontalCenter: parent.horizontalCenter; y: 8; size: 32; suit: page.suitWords[choice.modelData] }
                    Label { anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 6 } text: page.suitNames[choice.modelData]; size: Theme.caption; bold: true; centered: true; color: Theme.ground }
                }
            }
        }
    }

    // The scored hands, with the result of the game above them once it is over.
    component Scoreboard: Column {
        spacing: 8
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        Card {
            objectName: "result"
            visible: page.presenter.resultShown
            width: parent.width
            height: 92
            radius: 18
            border.color: page.presenter.won ? Theme.gold : Theme.line

            Label { x: 16; y: 14; text: page.presenter.won ? "🏆" : "🎴"; size: 40 }
            Label { x: 76; y: 16; text: page.presenter.won ? "بردید" : "باختید"; size: Theme.display; bold: true; color: page.presenter.won ? Theme.goldLight : Theme.muted }
            Label { x: 76; y: 56; width: parent.width - 90; text: page.presenter.resultText; color: Theme.text; elide: Text.ElideLeft }
        }
        Card {
            width: parent.width
            height: Math.min(rows.y + rows.height + 72, page.height - page.barHeight - 220)
            radius: 18
            border.color: Theme.line
            clip: true

            Label { x: 16; y: 14; text: "پایان دست " + page.presenter.scoreRows.count; digits: true; bold: true; color: Theme.gold }
            IconButton { objectName: "closeScoreboard"; anchors { left: parent.left; top: parent.top; margins: 4 } icon: "close"; size: 36; onClicked: page.presenter.ToggleScoreboard() }
            Row {
                id: headings
                x: 12
                y: 48
                width: parent.width - 24
                Repeater {
                    model: [["#", 0.1], ["حاکم", 0.42], ["تعهد", 0.16], ["ما", 0.16], ["حریف", 0.16]]
                    Label { required property var modelData; width: headings.width * modelData[1]; text: modelData[0]; size: Theme.caption; color: Theme.muted; centered: true }
                }
            }
            Column {
                id: rows
                x: 12
                y: 70
                width: parent.width - 24

                Repeater {
                    model: page.presenter.scoreRows

                    Rectangle {
                        required property int index
                        required property int round
                        required property string hakem
                        required property bool succeeded
                        required property string target
                        required property int us
                        required property int them
                        width: rows.width
                        height: 30
                        color: index % 2 ? Qt.rgba(1, 1, 1, 0.055) : Qt.rgba(1, 1, 1, 0.02)
                        Row {
                            anchors.fill: parent
                            Label { width: rows.width * 0.1; height: 30; verticalAlignment: Text.AlignVCenter; centered: true; digits: true; text: round }
                            Label { width: rows.width * 0.42; height: 30; verticalAlignment: Text.AlignVCenter; text: hakem; markup: true }
                            Label { width: rows.width * 0.16; height: 30; verticalAlignment: Text.AlignVCenter; centered: true; digits: true; text: target }
                            Label { width: rows.width * 0.16; height: 30; verticalAlignment: Text.AlignVCenter; centered: true; digits: true; text: us }
                            Label { width: rows.width * 0.16; height: 30; verticalAlignment: Text.AlignVCenter; centered: true; digits: true; text: them }
                        }
                    }
                }
            }
            Label { anchors { left: parent.left; right: parent.right; bottom: totals.top; margins: 12 } objectName: "footer"; text: page.presenter.footer; markup: true; size: Theme.caption; color: Theme.muted; elide: Text.ElideLeft }
            Row {
                id: totals
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
                height: 26
                Label { width: parent.width * 0.52; text: "جمع"; bold: true }
                Label { objectName: "usTotal"; width: parent.width * 0.16; centered: true; digits: true; bold: true; text: page.presenter.usTotal; color: Theme.danger }
                Label { objectName: "themTotal"; width: parent.width * 0.32; centered: true; digits: true; bold: true; text: page.presenter.themTotal; color: Theme.info }
            }
        }
    }

    TableNotice { table: page.presenter; anchors { horizontalCenter: parent.horizontalCenter } y: table.y + hand.y - height - 4 }
    TableBack { table: page.presenter }
}
