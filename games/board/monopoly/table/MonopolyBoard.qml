// The monopoly table: the players above, the ring of squares with the pawns, and inside it the narration, the goal,
// the die, the turn's choices and the panel of the moment. The ring stays free for the taps that a panel asks for.
import QtQuick
import Pelmix.Ui
import Pelmix.Board
import Pelmix.Kit
import Pelmix.Monopoly

TablePage {
    id: page

    required property MonopolyTable presenter
    readonly property real cell: Math.floor((width - 10) / 7)
    // The squares grow taller where the screen leaves room, for their names.
    readonly property real cellHeight: Math.floor(Math.min(cell * 1.2, (height - barHeight - seats.height - 30) / 10))

    Row {
        id: seats
        objectName: "seats"
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 6
        spacing: 5
        layoutDirection: Qt.RightToLeft

        Repeater {
            model: page.presenter.seats
            MonopolySeat {
                width: Math.min(96, (page.width - 30) / Math.max(2, page.presenter.seats.count))
                timerShown: page.presenter.timerShown
                turn: page.presenter.turn
                turnSeconds: page.presenter.turnSeconds
                turnEnding: page.presenter.turnEnding
                turnSecondsLeft: page.presenter.turnSecondsLeft
            }
        }
    }

    Item {
        id: board
        objectName: "board"
        anchors { horizontalCenter: parent.horizontalCenter; top: seats.bottom; topMargin: 8 }
        width: page.cell * 7
        height: page.cellHeight * 10

        Rectangle { anchors.fill: parent; radius: 10; color: Theme.felt; border.color: Theme.feltDeep; border.width: 2 }

        Repeater {
            model: page.presenter.squares
            MonopolySquare {
                required property int row
                required property int column
                x: column * page.cell + 1
                y: row * page.cellHeight + 1
                size: page.cell
                tall: page.cellHeight
                onTapped: page.presenter.TapSquare(square)
            }
        }

        Item {
            id: middle
            x: page.cell + 4
            y: page.cellHeight + 4
            width: page.cell * 5 - 8
            height: page.cellHeight * 8 - 8

            Column {
                id: narrationBox
                anchors { top: parent.top; topMargin: 6; horizontalCenter: parent.horizontalCenter }
                width: parent.width
                spacing: 6

                Label { objectName: "narration"; width: parent.width; text: page.presenter.narration; markup: true; wrap: true; centered: true; digits: true; size: Theme.small; maximumLineCount: 4 }
                Label { objectName: "target"; width: parent.width; text: page.presenter.targetText; wrap: true; centered: true; digits: true; size: Theme.caption; color: Theme.alpha("#ffffff", 0.7) }
            }
            Dice {
                id: dice
                anchors.centerIn: parent
                roller: page.presenter.dice
                size: page.cell * 0.9
            }
            // The app's timed notices (what a turn that ran out left undone) stand inside the ring, between the
            // narration and the dice, where they cover no square, seat or choice.
            NoticeSpot {
                width: parent.width
                y: narrationBox.y + narrationBox.height + 2
                height: Math.max(0, dice.y - 2 - y)
            }
            Column {
                anchors { bottom: parent.bottom; bottomMargin: 6; horizontalCenter: parent.horizontalCenter }
                spacing: 4
                visible: page.presenter.showTurnChoices || page.presenter.showReturn

                Button { objectName: "roll"; visible: page.presenter.showTurnChoices; anchors.horizontalCenter: parent.horizontalCenter; text: "انداختن تاس"; onClicked: page.presenter.RollDice() }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    visible: page.presenter.showTurnChoices
                    Button { objectName: "build"; compact: true; kind: Button.Secondary; text: "ساخت خانه"; onClicked: page.presenter.ProceedUpgrade() }
                    Button { objectName: "sell"; compact: true; kind: Button.Secondary; text: "فروش"; onClicked: page.presenter.ProceedSellProperty() }
                }
                Label { visible: page.presenter.showReturn; anchors.horizontalCenter: parent.horizontalCenter; width: middle.width; text: page.presenter.turnState === 8 ? "ملکی را برای ساخت خانه لمس کنید." : "ملکی را برای فروش لمس کنید."; size: Theme.small; wrap: true; centered: true }
                Button { objectName: "back"; visible: page.presenter.showReturn; anchors.horizontalCenter: parent.horizontalCenter; compact: true; kind: Button.Secondary; text: "بازگشت"; onClicked: page.presenter.BackSellProperty() }
            }

            PanelPlate {
                objectName: "tilePanel"
                visible: page.presenter.tilePanel !== ""
                anchors.centerIn: parent
                width: parent.width

                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: parent.width * 0.7; height: 14; radius: 4; color: page.presenter.tileColor }
                Label { objectName: "name"; width: parent.width; text: page.presenter.tileName; size: Theme.title; bold: true; centered: true; wrap: true }
                Label { width: parent.width; text: (page.presenter.tilePanel === "buy" ? "قیمت: " : "فروش به: ") + page.presenter.tilePrice; digits: true; centered: true }
                Label { width: parent.width; text: "اجاره: " + page.presenter.tileRent; digits: true; centered: true; color: Theme.muted }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Button { objectName: "buy"; visible: page.presenter.tilePanel === "buy"; compact: true; text: "خرید"; onClicked: page.presenter.TileOfferAccept() }
                    Button { objectName: "skipTile"; visible: page.presenter.tilePanel === "buy"; compact: true; kind: Button.Ghost; text: "نمی‌خرم"; onClicked: page.presenter.TileOfferReject() }
                    Button { objectName: "sellConfirm"; visible: page.presenter.tilePanel === "sell"; compact: true; text: "بفروش"; onClicked: page.presenter.TileSellAccept() }
                    Button { objectName: "sellCancel"; visible: page.presenter.tilePanel === "sell"; compact: true; kind: Button.Ghost; text: "انصراف"; onClicked: page.presenter.ClosePanels() }
                }
            }
            PanelPlate {
                objectName: "upgradePanel"
                visible: page.presenter.showUpgrade
                anchors.centerIn: parent
                width: parent.width

                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: parent.width * 0.7; height: 14; radius: 4; color: page.presenter.upgradeColor }
                Label { width: parent.width; text: "ساخت خانه در " + page.presenter.upgradeName; size: Theme.body; bold: true; centered: true; wrap: true }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    Label { text: "اجاره: " + page.presenter.upgradeRent; digits: true }
                    Label { objectName: "increase"; anchors.baseline: parent.children[0].baseline; text: page.presenter.upgradeIncrease; size: Theme.caption; digits: true; color: Theme.success }
                }
                Label { width: parent.width; text: "هزینه: " + page.presenter.upgradeCost; digits: true; centered: true; color: Theme.muted }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Button { objectName: "buildConfirm"; compact: true; text: "بساز"; onClicked: page.presenter.TileBuildAccept() }
                    Button { objectName: "buildCancel"; compact: true; kind: Button.Ghost; text: "انصراف"; onClicked: page.presenter.ClosePanels() }
                }
            }
            PanelPlate {
                objectName: "finePanel"
                visible: page.presenter.showFine
                anchors.centerIn: parent
                width: parent.width

                Label { width: parent.width; text: "آزادی از زندان"; size: Theme.title; bold: true; centered: true }
                Label { width: parent.width; text: "با پرداخت " + page.presenter.finePrice + " همین حالا بازی کنید، وگرنه سه نوبت در زندان می‌مانید."; wrap: true; digits: true; centered: true; size: Theme.small }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Button { objectName: "payFine"; compact: true; text: "پرداخت"; onClicked: page.presenter.PayFineAccept() }
                    Button { objectName: "stayInJail"; compact: true; kind: Button.Ghost; text: "می‌مانم"; onClicked: page.presenter.PayFineReject() }
                }
            }
            PanelPlate {
                objectName: "partnerPanel"
                visible: page.presenter.trade.showPartners
                anchors.centerIn: parent
                width: parent.width

                Label { width: parent.width; text: "با چه کسی تبادل می‌کنید؟"; size: Theme.body; bold: true; centered: true; wrap: true }
                Repeater {
                    model: page.presenter.trade.partners
                    Button {
                        required property int button
                        required property string partnerName
                        required property bool shown
                        objectName: "partner:" + button
                        visible: shown
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width * 0.8
                        compact: true
                        kind: Button.Secondary
                        text: partnerName
                        onClicked: page.presenter.trade.TradeSelectPlayer(button)
                    }
                }
                Button { objectName: "partnerSkip"; anchors.horizontalCenter: parent.horizontalCenter; compact: true; kind: Button.Ghost; text: "تبادل نمی‌کنم"; onClicked: page.presenter.trade.TradeSkip() }
            }
            TradePanel {
                visible: page.presenter.trade.showTrade
                anchors.centerIn: parent
                width: parent.width
                presenter: page.presenter.trade
            }
            PanelPlate {
                objectName: "message"
                visible: page.presenter.showMessage
                anchors.centerIn: parent
                width: parent.width

                Label { objectName: "title"; width: parent.width; text: page.presenter.messageTitle; size: Theme.body; bold: true; centered: true; color: Theme.gold }
                Label { objectName: "body"; width: parent.width; text: page.presenter.messageBody; wrap: true; centered: true; size: Theme.small }
                Button { objectName: "close"; anchors.horizontalCenter: parent.horizontalCenter; compact: true; kind: Button.Secondary; text: "باشه"; onClicked: page.presenter.CloseMessage() }
            }
            PanelPlate {
                objectName: "jailed"
                visible: page.presenter.showJailed
                anchors.centerIn: parent
                width: parent.width

                Label { width: parent.width; text: "به زندان افتادید!"; size: Theme.title; bold: true; centered: true; color: Theme.danger }
                Label { width: parent.width; text: "سه نوبت بازی نمی‌کنید، مگر آنکه در نوبت اول جریمه را بپردازید."; wrap: true; centered: true; size: Theme.small }
            }
            PanelPlate {
                objectName: "endPanel"
                visible: page.presenter.showEnd
                anchors.centerIn: parent
                width: parent.width

                Label { width: parent.width; text: "پایان بازی"; size: Theme.title; bold: true; centered: true; color: Theme.gold }
                Label { objectName: "result"; width: parent.width; text: page.presenter.endText; wrap: true; centered: true; size: Theme.body }
            }
        }

        Repeater {
            model: page.presenter.pawns
            Rectangle {
                // The glider's place is in squares, its kind the seat's colour.
                required property var model
                objectName: model.spriteId
                width: page.cell * 0.3
                height: width
                x: model.atX * page.cell - width / 2
                y: model.atY * page.cellHeight - height / 2
                z: model.depth
                radius: width / 2
                color: model.kind
                border.color: "#ffffff"
                border.width: 2
            }
        }
    }

    TableBack { table: page.presenter; z: 20 }
}
