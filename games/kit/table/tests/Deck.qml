import QtQuick
import Pelmix.Kit

TablePage {
    Grid {
        anchors.centerIn: parent
        columns: 14
        spacing: 4

        Repeater {
            model: 56
            PlayingCard { required property int index; width: 46; card: ["del", "pik", "khesht", "geshniz"][Math.floor(index / 14)] + (index % 14 + 2) }
        }
    }
}
