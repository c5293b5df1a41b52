// The trump of the hand, between the two scores.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Hokm

Rectangle {
    id: badge

    property string trump
    readonly property bool isSuit: Trumps.suits.includes(trump)

    width: 62
    height: 62
    radius: 16
    color: trump ? Theme.text : Theme.raised
    border { color: trump ? Theme.gold : Theme.line; width: 2 }
    onTrumpChanged: if (trump) pulse.pulse(1.35, 0.6)

    ScaleAnim { id: pulse; target: badge }
    SuitIcon { x: 16; y: 7; size: 30; suit: badge.isSuit ? badge.trump : "" }
    Icon { x: 16; y: 7; size: 30; visible: !badge.isSuit; name: Trumps.icons[badge.trump] ?? "help"; color: badge.trump ? Theme.header : Theme.faint }
    Label { y: 38; width: parent.width; centered: true; text: Trumps.names[badge.trump] ?? "حکم"; size: Theme.caption; bold: true; color: badge.trump ? Theme.ground : Theme.muted }
}
