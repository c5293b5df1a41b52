// The monopoly table: the players above, the ring of squares with the narration and the buttons inside it, and the
// panel of the moment over the middle.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Monopoly

TablePage {
    id: page

    required property MonopolyTable presenter
    readonly property real cell: Math.floor(Math.min((width - 16) / 9, (height - barHeight - 150) / 8))
    readonly property var groupColors: ["#8d5a3b", "#5fb3e6", "#d0569c", "#f08a24", "#d8403a", "#e8cf3a", "#3e9d57", "#2f4fa8"]

    Row {
        id: panels
        objectName: "panels"
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 6
        spacing: 6
        layoutDirection: Qt.RightToLeft

        Repeater {
            model: page.presenter.players

            Plate {
                id: panel
                required property string playerId
                required property string playerName
                required property string playerColor
                required property int balance
                required property int net
                required property int jail
                required property bool onTurn
                required property bool out
                required property int seat
                objectName: "player:" + playerId
                width: Math.min(96, (page.width - 40) / Math.max(2, page.presenter.players.count))
                height: 92
                radius: 14
                opacity: out ? 0.45 : 1
                colors: [onTurn ? Theme.alpha(Theme.gold, 0.35) : Theme.raised]
                borderColor: onTurn ? Theme.gold : Theme.line
                thickness: 1

                SeatAvatar { id: avatar; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 5 } userId: panel.playerId; name: panel.playerName; size: 34; ring: panel.playerColor }
                Label { anchors { horizontalCenter: parent.horizontalCenter; top: avatar.bottom; topMargin: 1 } width: parent.width - 8; text: panel.playerName; size: Theme.small; centered: true; elide: Text.ElideRight }
                Label { objectName: "balance"; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 5 } text: panel.balance.toLocaleString(Qt.locale(), "f", 0) + "$" + (panel.jail > 0 ? " ⛓" : ""); size: Theme.small; bold: true; digits: true; color: Theme.gold }
            }
        }
    }

    Item {
        id: board
        objectName: "board"
        anchors { horizontalCenter: parent.horizontalCenter; top: panels.bottom; topMargin: 10 }
        width: page.cell * 9
        height: page.cell * 8

        Rectangle { anchors.fill: parent; radius: 10; color: "#1d5a45"; border.color: "#0f3a2c"; border.width: 2 }

        Repeater {
            model: page.presenter.squares

            Rectangle {
                id: cellItem
                required property int square
                required property string name
                required property int price
                required property int rent
                required property string ownerColor
                required property int level
                required property int row
                required property int column
                required property string kind
                required property int group
                required property bool marked
                required property string pawns
                objectName: "square:" + square
                x: column * page.cell + 1
                y: row * page.cell + 1
                width: page.cell - 2
                height: page.cell - 2
                radius: 5
                color: kind === "start" ? "#f3e3b5" : kind === "chance" ? "#f7d36b" : kind === "jail" ? "#c9c9c9" : kind === "trade" ? "#9fd8c8" : "#fbf6ea"
                border.color: marked ? Theme.gold : (ownerColor !== "" ? ownerColor : "#7d7461")
                border.width: marked ? 3 : (ownerColor !== "" ? 2.5 : 1)

                Rectangle { visible: cellItem.group >= 0; anchors { left: parent.left; right: parent.right; top: parent.top } height: parent.height * 0.18; radius: 4; color: page.groupColors[Math.max(0, cellItem.group)] }
                Label {
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: parent.height * 0.2 }
                    width: parent.width - 4
                    text: cellItem.kind === "start" ? "شروع" : cellItem.kind === "chance" ? "شانس" : cellItem.kind === "jail" ? "زندان" : cellItem.kind === "trade" ? "تبادل" : cellItem.name
                    size: Math.max(8, page.cell * 0.15)
                    centered: true
                    wrap: true
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: "#2b2418"
                }
                Label {
                    visible: cellItem.kind === "tile" || cellItem.kind === "public"
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 2 }
                    text: (cellItem.ownerColor === "" ? cellItem.price : cellItem.rent) + "$"
                    size: Math.max(8, page.cell * 0.15)
                    digits: true
                    bold: true
                    color: cellItem.ownerColor === "" ? "#5a5040" : cellItem.ownerColor
                }
                Row {
                    anchors { right: parent.right; rightMargin: 2; top: parent.top; topMargin: 2 }
                    spacing: 1
                    Repeater { model: cellItem.level; Rectangle { width: page.cell * 0.12; height: width; radius: 2; color: "#1e8a3a"; border.color: "#ffffff" } }
                }
                Row {
                    anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.verticalCenter; verticalCenterOffset: page.cell * 0.12 }
                    spacing: -page.cell * 0.08
                    Repeater {
                        model: cellItem.pawns === "" ? [] : cellItem.pawns.split(",")
                        Rectangle { required property string modelData; width: page.cell * 0.3; height: width; radius: width / 2; color: modelData; border.color: "#ffffff"; border.width: 2 }
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: page.presenter.Touch(cellItem.square) }
            }
        }

        Column {
            id: middle
            anchors.centerIn: parent
            width: page.cell * 6.6
            spacing: 8

            Label { objectName: "narration"; width: parent.width; text: page.presenter.narration; textFormat: Text.StyledText; wrap: true; centered: true; color: "#ffffff"; size: Theme.small }
            Label { width: parent.width; visible: text !== ""; text: page.presenter.roundText; textFormat: Text.StyledText; wrap: true; centered: true; color: Theme.alpha("#ffffff", 0.7); size: Theme.small }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                visible: page.presenter.canRoll && page.presenter.panel === ""
                Button { objectName: "roll"; text: "تاس"; onClicked: page.presenter.Roll() }
                Button { objectName: "build"; kind: Button.Secondary; icon: "home"; text: "ساخت"; onClicked: page.presenter.AskBuild() }
                Button { objectName: "sell"; kind: Button.Secondary; text: "فروش"; onClicked: page.presenter.AskSell() }
            }
        }

        Plate {
            id: dialog
            objectName: "panel"
            visible: page.presenter.panel !== ""
            anchors.centerIn: parent
            width: page.cell * 6.4
            height: dialogColumn.height + 24
            radius: 16
            colors: [Theme.card]
            borderColor: Theme.gold
            thickness: 1

            Column {
                id: dialogColumn
                anchors { top: parent.top; topMargin: 12; horizontalCenter: parent.horizontalCenter }
                width: parent.width - 24
                spacing: 10

                Label { objectName: "panelText"; width: parent.width; text: page.presenter.panelText; textFormat: Text.StyledText; wrap: true; centered: true }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    visible: page.presenter.panel === "trade" && page.presenter.partner < 0
                    Repeater {
                        model: page.presenter.players
                        Button {
                            required property string playerName
                            required property int seat
                            required property bool out
                            required property string playerId
                            objectName: "partner:" + seat
                            visible: !out && playerId !== page.presenter.myId
                            compact: true
                            kind: Button.Secondary
                            text: playerName
                            onClicked: page.presenter.ChoosePartner(seat)
                        }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    visible: page.presenter.panel === "trade" && page.presenter.partner >= 0
                    Button { objectName: "ask"; compact: true; kind: Button.Secondary; text: "−۵۰$"; onClicked: page.presenter.AddCoins(-50) }
                    Button { objectName: "give"; compact: true; kind: Button.Secondary; text: "+۵۰$"; onClicked: page.presenter.AddCoins(50) }
                    Button { objectName: "sendOffer"; compact: true; text: "ارسال"; onClicked: page.presenter.SendOffer() }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Button { objectName: "buy"; visible: page.presenter.panel === "offer"; text: "خرید"; onClicked: page.presenter.Buy() }
                    Button { objectName: "payFine"; visible: page.presenter.panel === "fine"; text: "پرداخت"; onClicked: page.presenter.PayFine() }
                    Button { objectName: "confirm"; visible: page.presenter.panel === "sell" || page.presenter.panel === "build"; text: "تأیید"; onClicked: page.presenter.Confirm() }
                    Button { objectName: "accept"; visible: page.presenter.panel === "answer"; text: "قبول"; onClicked: page.presenter.Accept() }
                    Button { objectName: "pass"; kind: Button.Ghost; text: "رد"; onClicked: page.presenter.Pass() }
                }
            }
        }
    }
}
