// A side's won tricks where the board lays them: ours at the bottom left, the opponents' at the top right, three
// backs at most and a badge with the count. The tricks swept to the side fly there.
import QtQuick
import Pelmix.Kit
import Pelmix.Shelem

WonPile {
    id: pile

    required property ShelemTable presenter
    // The flying cards' layer.
    required property Item over
    // The viewer's side.
    property bool ours: true
    readonly property var board: presenter.board
    readonly property bool ready: board.ready === true
    readonly property string prefix: ours ? "ourWon" : "theirWon"

    objectName: ours ? "ourPile" : "theirPile"
    visible: ready
    count: ours ? presenter.usTricks : presenter.themTricks
    shownAtMost: 3
    cardWidth: ready ? board.wonCardWidth : 0
    first: ready ? board[prefix + "First"] : Qt.point(0, 0)
    step: ready ? board[prefix + "Step"] : Qt.point(0, 0)
    badge: ready ? board[ours ? "ourBadge" : "theirBadge"] : Qt.rect(0, 0, 0, 0)

    CardSpot { motion: pile.presenter.motion; over: pile.over; name: pile.ours ? "pile:us" : "pile:them"; width: pile.cardWidth; tilt: 90; x: pile.first.x - width / 2; y: pile.first.y - height / 2 }
}
