// The Coup table: the other players on top, the banners, the caption and the timer in the middle, the viewer's cards
// and coins, and the action menu at the foot.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Coup

TablePage {
    id: page

    required property CoupTable presenter
    readonly property int columns: Math.max(1, Math.min(4, page.presenter.seats.count))
    // Few players get larger seats.
    readonly property real seatWidth: Math.min(columns < 4 ? 108 : 92, (width - 16) / columns - 6)
    readonly property real seatHeight: height < 700 ? 96 : columns < 4 ? 112 : 104

    // The middle of a counter that a coin flies to, in the page's coordinates.
    function counterOf(place: int): point {
        if (place === 0 && !page.presenter.isSpectator)
            return ownCoins.mapToItem(page, ownCoins.width / 2, ownCoins.height / 2)
        for (let i = 0; i < seatRepeater.count; ++i) {
            const seat = seatRepeater.itemAt(i)
            if (seat && seat.place === place)
                return seat.mapToItem(page, seat.width - 18, seat.height - 14)
        }
        return Qt.point(page.width / 2, page.height / 2)
    }

    Grid {
        id: seatGrid
        objectName: "seats"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: page.barHeight + 14 }
        columns: page.columns
        spacing: 6
        rowSpacing: 16
        LayoutMirroring.enabled: true

        Repeater {
            id: seatRepeater
            model: page.presenter.seats
            CoupSeat {
                required property int place
                width: page.seatWidth
                height: page.seatHeight
                inspector: page.presenter.bazras
                onChosen: page.presenter.ChooseTarget(playerId)
            }
        }
    }

    Item {
        id: stage
        anchors { top: seatGrid.bottom; topMargin: 8; bottom: own.top; bottomMargin: 6; left: parent.left; right: parent.right }

        Plate {
            anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
            radius: 22
            colors: [Qt.darker(Theme.felt, 1.3)]
            borderColor: Theme.feltDeep
            thickness: 2
        }
        Column {
            id: captionBox
            anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 40
            spacing: 6

            Label { objectName: "caption"; width: parent.width; text: page.presenter.caption; size: Theme.small; bold: true; centered: true; wrap: true }
            TurnBar {
                objectName: "timer"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 220)
                visible: page.presenter.timerShown
                turn: page.presenter.turn
                seconds: page.presenter.turnSeconds
                pulsing: page.presenter.turnEnding
                secondsLeft: page.presenter.turnSecondsLeft
            }
        }
        ActionBanner { anchors { horizontalCenter: parent.horizontalCenter; top: captionBox.bottom; topMargin: 8 } presenter: page.presenter; z: 1 }
        ChallengeBanner { anchors { horizontalCenter: parent.horizontalCenter; top: captionBox.bottom; topMargin: 8 } presenter: page.presenter; z: 2 }
        // The app's timed notices (what a time-out did) stand in the stage below the banners, where only the deck lies.
        NoticeSpot {
            x: 10
            width: parent.width - 20
            y: captionBox.y + captionBox.height + 8 + 112 + 4
            height: Math.max(0, parent.height - 4 - y)
        }
        // The deck lies in the middle while nothing else is shown there.
        Row {
            anchors.centerIn: parent
            visible: !page.presenter.bannerOpen && !page.presenter.challengeOpen && !page.presenter.selectingTarget && !page.presenter.ended
            spacing: -40
            opacity: 0.5
            Repeater { model: 3; CoupCard { required property int index; width: 56; rotation: (index - 1) * 8 } }
        }
        Picture {
            objectName: "bombCard"
            anchors { left: parent.left; leftMargin: 20; bottom: parent.bottom; bottomMargin: 8 }
            visible: page.presenter.bombShown
            width: 34
            height: 34
            source: "art/bomb.svg"
        }
        Column {
            objectName: "selectTarget"
            anchors.centerIn: parent
            visible: page.presenter.selectingTarget
            spacing: 8
            z: 3

            Tag { anchors.horizontalCenter: parent.horizontalCenter; tint: Theme.goldLight; text: "بازیکن هدف را از بالا انتخاب کنید" }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Button { objectName: "chooseSelf"; visible: page.presenter.targetRequest === 10; compact: true; kind: Button.Secondary; text: "حزب خودم"; onClicked: { page.presenter.CancelTarget(); page.presenter.Send(9) } }
                Button { objectName: "cancelTarget"; compact: true; kind: Button.Ghost; text: "انصراف"; onClicked: page.presenter.CancelTarget() }
            }
        }
    }

    Item {
        id: own
        objectName: "own"
        anchors { bottom: menu.top; bottomMargin: 6; left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16 }
        height: page.presenter.isSpectator ? 48 : 92

        Row {
            id: ownCards
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            spacing: 8
            LayoutMirroring.enabled: false
            visible: !page.presenter.isSpectator

            Repeater {
                model: page.presenter.myCards
                CoupCard {
                    required property int index
                    required property string modelData
                    objectName: "myCard:" + index
                    width: 60
                    code: modelData
                    inspector: page.presenter.bazras

                    TapArea { anchors.fill: parent; onClicked: help.card = help.card === parent.modelData ? "" : parent.modelData }
                }
            }
            Repeater {
                model: page.presenter.myLost
                CoupCard { required property string modelData; width: 60; code: modelData; lost: true; inspector: page.presenter.bazras }
            }
        }
        Picture {
            objectName: "myFaction"
            anchors { left: ownCards.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
            visible: page.presenter.plus && !page.presenter.isSpectator
            width: 34
            height: 48
            source: page.presenter.myFaction === 1 ? "art/faction-b.svg" : "art/faction-a.svg"
        }
        Row {
            id: ownCoins
            objectName: "myCoins"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            visible: !page.presenter.isSpectator
            spacing: 6
            Picture { anchors.verticalCenter: parent.verticalCenter; width: 30; height: 30; source: "art/coin.svg" }
            Label { objectName: "count"; anchors.verticalCenter: parent.verticalCenter; text: page.presenter.myCoins; digits: true; size: Theme.display; bold: true; color: Theme.goldLight }
        }
        Tag { objectName: "watching"; anchors.centerIn: parent; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
        Tag { objectName: "dead"; anchors { left: ownCards.right; leftMargin: 12; verticalCenter: parent.verticalCenter } visible: page.presenter.dead; tint: Theme.danger; text: "از بازی حذف شدید" }
    }

    // What an own card can do, while it is tapped.
    Plate {
        id: help
        property string card
        objectName: "help"
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        anchors { bottom: own.top; bottomMargin: 4; left: parent.left; right: parent.right; margins: 16 }
        visible: card !== "" && page.presenter.myCards.indexOf(card) >= 0
        height: helpText.implicitHeight + 20
        radius: 14
        colors: [Theme.raised]
        borderColor: Theme.gold
        thickness: 1
        z: 4

        Label { id: helpText; anchors { fill: parent; margins: 10 } text: help.visible ? page.presenter.cardHelp(help.card) : ""; wrap: true; size: Theme.small }
        TapArea { anchors.fill: parent; onClicked: help.card = "" }
    }

    ActionMenu { id: menu; anchors.bottom: parent.bottom; presenter: page.presenter }

    CardChoice { anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: stage.verticalCenter } presenter: page.presenter; z: 5 }

    Plate {
        id: ending
        objectName: "ending"
        anchors.centerIn: parent
        visible: page.presenter.ended
        width: Math.min(parent.width - 40, 300)
        height: 180
        radius: 18
        colors: [Theme.card]
        borderColor: Theme.gold
        thickness: 1.5
        z: 6

        PopIn { target: ending }
        Column {
            anchors.centerIn: parent
            spacing: 8
            Label { anchors.horizontalCenter: parent.horizontalCenter; text: "پایان بازی"; size: Theme.title; bold: true; color: Theme.goldLight }
            SeatAvatar { anchors.horizontalCenter: parent.horizontalCenter; visible: page.presenter.winner !== ""; userId: page.presenter.winner; name: page.presenter.winnerName; size: 52; ring: Theme.gold; opensProfile: false }
            Label { objectName: "endText"; anchors.horizontalCenter: parent.horizontalCenter; text: page.presenter.endText; size: Theme.body; bold: true }
        }
    }

    Repeater {
        model: page.presenter.coins
        FlyingCoin {
            required property int coinId
            required property int place
            required property bool fromBank
            objectName: "coin"
            z: 7
            speed: page.presenter.coinSpeed
            endScale: page.presenter.coinEndScale
            start: fromBank ? Qt.point(0, page.height) : stage.mapToItem(page, stage.width / 2, stage.height / 2)
            target: page.counterOf(place)
            onArrived: page.presenter.CoinArrived(coinId)
        }
    }

    TableBack { table: page.presenter }
}
