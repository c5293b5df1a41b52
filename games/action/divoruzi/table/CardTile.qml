// A card: its picture, name and price in gold. It greys while the player cannot pay for it, and its rebuild fills
// from the bottom after each use.
import QtQuick
import Pelmix.Ui

Item {
    id: tile

    property int card: 11
    property string name
    property int price: 0
    property bool affordable: true
    property real rebuilt: 1
    property bool selected: false
    property bool empty: false
    property int team: 0
    readonly property color family: card >= 31 ? "#6b4a2b" : card >= 11 ? "#2c4a7a" : card >= 6 ? "#7a3b2c" : "#2c6a55"
    signal tapped
    signal held

    width: 72
    height: 92
    clip: true
    scale: selected ? 1.1 : affordable && rebuilt >= 1 ? 1 : 0.92
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutBack } }

    Plate {
        anchors.fill: parent
        radius: 10
        colors: tile.empty ? [Theme.sunken, Theme.sunken] : [Qt.lighter(tile.family, 1.35), tile.family]
        opacity: tile.empty || (tile.affordable && tile.rebuilt >= 1) ? 1 : 0.5
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: tile.selected ? 3 : 1
        border.color: tile.selected ? Theme.gold : Theme.line
    }
    // The part of its rebuild still to come, dark over the top.
    Rectangle {
        visible: !tile.empty && tile.rebuilt < 1
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: parent.height * (1 - tile.rebuilt)
        radius: 10
        color: "#a0000000"
    }
    Item {
        visible: !tile.empty
        x: tile.width / 2
        // Without a name under it, as in the hand's slots, the picture takes the card's whole height.
        y: tile.height * (tile.name === "" ? 0.86 : 0.6)
        scale: tile.height / 92 * (tile.name === "" ? 0.8 : 1)
        // A dragon flies above its feet and spreads wide: drawn lower and smaller, it stays inside the frame and clear
        // of the price.
        UnitFigure { visible: tile.card >= 11 && tile.card <= 21; kind: tile.card; team: tile.team; mode: "stand"; y: air ? 12 : 0; scale: air ? 0.8 : 1.1 }
        Piece {
            visible: tile.card <= 7 || tile.card >= 31
            kind: tile.card === 1 ? "health" : tile.card === 2 ? "rage" : tile.card === 3 ? "ice"
                : tile.card >= 31 ? "sprung" : tile.card === 6 ? "arrows" : "fireball"
            leaving: tile.card === 6 || tile.card === 7
            scale: 1.3
        }
    }
    Label {
        visible: !tile.empty
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 4 }
        text: tile.name
        size: tile.height < 80 ? 10 : Theme.caption
        centered: true
    }
    Rectangle {
        visible: !tile.empty && tile.price > 0
        x: 4; y: 4; width: 22; height: 22; radius: 11
        color: Theme.gold
        Label { anchors.centerIn: parent; text: String(tile.price); digits: true; size: Theme.small; bold: true; color: Theme.inkOnGold }
    }
    TapArea {
        anchors.fill: parent
        holdable: true
        onClicked: tile.tapped()
        onHeld: tile.held()
    }
}
