// Up to five small gold stars: a clan's rank or a player's medals.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Row {
    id: stars

    property int count: 0
    readonly property int most: 5

    Repeater {
        model: Math.max(0, Math.min(stars.most, stars.count))

        Icon { name: "star"; size: 12; color: Theme.gold }
    }
}
