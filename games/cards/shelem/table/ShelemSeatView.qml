// A seat of the Shelem table, where the board lays it: the portrait with its turn ring and, for the hakem, a crown;
// the pill with the side's points and, under it, the player's name; the bid's bubble while the bidding runs; and the
// player's face-down cards fanned towards the trick. The viewer's own seat is drawn only for a spectator: a player
// has his hand there.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Shelem

Seat {
    id: seat

    required property ShelemTable presenter
    // The flying cards' layer.
    required property Item over
    // A row of the presenter's seats.
    required property int place
    required property string playerId
    required property string playerName
    required property bool isHakem
    required property string bid
    required property int cards
    required property string pill
    readonly property var board: presenter.board
    // Where the board lays the seat: its anchor, its fan's angle and its pill's top.
    readonly property var spot: board.seats[place]
    readonly property bool drawn: place > 0 || presenter.isSpectator
    readonly property real boardWidth: parent ? parent.width : 0

    objectName: "seat" + place
    visible: drawn
    x: spot.anchor.x - width / 2
    y: spot.anchor.y - avatarSize / 2
    avatarSize: board.avatarSize
    plateDrop: spot.pillTop - avatarSize / 2
    // A side seat's pill and name stay on the board, however long the name.
    plateShift: place === 3 ? Math.max(0, width / 2 + 4 - spot.anchor.x) : place === 1 ? -Math.max(0, width / 2 + 4 - (boardWidth - spot.anchor.x)) : 0
    timeOnRing: true
    ring.okColor: board.ringShades[0]
    ring.warnColor: board.ringShades[1]
    ring.lowColor: board.ringShades[2]
    userId: playerId
    name: playerName
    // The pill shows the side's points, and the name stands under it.
    namePlate: false
    plateText: pill
    plateSize: board.pillSize
    crowned: isHakem
    crownBounces: true
    onTurn: place === presenter.turnPlace
    turn: presenter.turn
    turnSeconds: presenter.turnSeconds
    turnEnding: presenter.turnEnding
    turnSecondsLeft: presenter.turnSecondsLeft

    Label {
        objectName: "name"
        // At the top and the bottom of the board it stands beside the portrait, on the side away from the partner's
        // bid; at the sides under the pill, and on the board however long it is.
        readonly property bool beside: seat.place % 2 === 0
        readonly property real under: seat.width / 2 + seat.plateShift - width / 2
        width: Math.min(implicitWidth, seat.board.pillSize.width * 1.6)
        x: beside ? seat.width / 2 - seat.avatarSize / 2 - 8 - width : Math.max(4 - seat.x, Math.min(seat.boardWidth - 4 - seat.x - width, under))
        y: beside ? (seat.avatarSize - height) / 2 : seat.avatarSize + seat.plateDrop + seat.plateSize.height + 1
        text: seat.playerName
        size: Math.max(9, Math.min(12, Math.round(seat.plateSize.height * 0.55)))
        bold: true
        color: seat.onTurn ? Theme.goldLight : Theme.text
        elide: Text.ElideRight
        style: Text.Outline
        styleColor: Theme.alpha(Theme.ground, 0.8)
    }
    ArcFan {
        objectName: "fanAnchor"
        x: seat.width / 2
        y: seat.avatarSize / 2
        z: -1
        count: seat.drawn ? seat.cards : 0
        angle: seat.spot.fanAngle
        spread: seat.board.fanSpread
        radius: seat.board.fanRadius
        cardWidth: seat.board.fanCardWidth
    }
    CardSpot { motion: seat.presenter.motion; over: seat.over; name: "seat:" + seat.place; width: seat.board.fanCardWidth * 1.4; x: (seat.width - width) / 2; y: (seat.avatarSize - height) / 2 }

    Rectangle {
        id: bubble
        objectName: "bidBubble"
        // Above a seat, but beside the one across, whose top meets the chips of the header.
        x: seat.place === 2 ? seat.width / 2 + seat.avatarSize / 2 + 10 : (seat.width - width) / 2
        y: seat.place === 2 ? (seat.avatarSize - height) / 2 : -height - (seat.crowned ? 18 : 4)
        // A bid of "-" tells of none.
        visible: seat.bid !== "" && seat.bid !== "-"
        width: Math.max(44, bidText.implicitWidth + 16)
        height: 24
        radius: 12
        color: seat.bid === "پاس" ? Theme.raised : Theme.gold
        Label { id: bidText; objectName: "bidText"; anchors.centerIn: parent; text: seat.bid; digits: true; bold: true; size: Theme.small; color: seat.bid === "پاس" ? Theme.text : Theme.inkOnGold }

        // Each new bid grows in from 0.6 of its size with a swing.
        NumberAnimation { id: grow; target: bubble; property: "scale"; from: 0.6; to: 1; duration: 180; easing.type: Easing.OutBack }
        onVisibleChanged: if (visible) grow.restart()
        Connections { target: seat; function onBidChanged() { if (bubble.visible) grow.restart() } }
    }
}
