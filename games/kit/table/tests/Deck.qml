import QtQuick
import Pelmix.Kit

TablePage {
    Grid {
        anchors.centerIn: parent
        columns: 14
        spacing: 4

        Repeater {
            model: 56
            // The last column shows the other spelling and the two jokers.
            PlayingCard {
                required property int index
                readonly property int row: Math.floor(index / 14)
                width: 46
                card: index % 14 < 13 ? ["del", "pik", "khesht", "geshniz"][row] + (index % 14 + 2) : ["h1", "s15", "h16", "c13"][row]
            }
        }
    }
}
