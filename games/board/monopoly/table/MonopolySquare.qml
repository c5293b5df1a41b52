// One square of the ring: its group's band with the houses, its name, price and rent, the owner's mark and the
// outline of a choice.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: cell

    required property int square
    required property string name
    required property string price
    required property string rent
    required property string ownerColor
    required property string outline
    required property string tileColor
    required property int level
    required property string kind
    required property bool ours
    required property real size
    property real tall: size
    readonly property bool forSale: kind === "tile" || kind === "public"
    readonly property real font: Math.max(7, Math.min(size * 0.17, tall * 0.15))
    signal tapped()

    objectName: "square:" + square
    width: size - 2
    height: tall - 2
    radius: 5
    color: kind === "start" ? "#f3e3b5" : kind === "chance" ? "#f7d36b" : kind === "jail" ? "#c9c9c9" : kind === "trade" ? "#9fd8c8" : "#fbf6ea"
    border.color: outline !== "" ? outline : "#7d7461"
    border.width: outline !== "" ? 3 : 1

    Rectangle {
        id: band
        visible: cell.forSale
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: cell.border.width }
        height: cell.size * 0.16
        radius: 3
        color: cell.tileColor

        Row {
            anchors.centerIn: parent
            spacing: 2
            Repeater { model: cell.level; Rectangle { width: band.height * 0.7; height: width; radius: 1; color: "#1e8a3a"; border.color: "#ffffff" } }
        }
    }
    // A corner's word, and the start's bonus under it, stand above the pawns, which stand low in a square; both
    // shrink to the cell on a small phone.
    Label {
        id: title
        objectName: "title"
        anchors { horizontalCenter: parent.horizontalCenter; top: cell.forSale ? band.bottom : parent.top; topMargin: cell.forSale ? 1 : cell.tall * 0.03 }
        width: parent.width - 4
        height: cell.forSale ? cell.font * 2.7 : cell.tall * (cell.kind === "start" ? 0.22 : 0.32)
        text: cell.kind === "start" ? "شروع" : cell.kind === "chance" ? "شانس" : cell.kind === "jail" ? "زندان" : cell.kind === "trade" ? "تبادل" : cell.name
        size: cell.forSale ? cell.font : cell.font * 1.25
        fontSizeMode: cell.forSale ? Text.FixedSize : Text.Fit
        minimumPixelSize: 6
        bold: !cell.forSale
        centered: true
        wrap: cell.forSale
        maximumLineCount: 2
        lineHeight: 0.85
        color: "#2b2418"
    }
    Label {
        objectName: "bonus"
        visible: cell.kind === "start"
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom }
        width: parent.width - 4
        height: cell.tall * 0.18
        text: "+۲۰۰$"
        size: cell.font * 1.1
        fontSizeMode: Text.Fit
        minimumPixelSize: 6
        bold: true
        centered: true
        color: "#1e8a3a"
    }
    Label {
        objectName: "price"
        visible: cell.forSale
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom }
        text: cell.price
        size: cell.font
        digits: true
        color: "#6a604d"
    }
    Rectangle {
        objectName: "owner"
        visible: cell.forSale && cell.ownerColor !== ""
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: cell.border.width }
        height: cell.font * 1.35
        radius: 3
        color: cell.ownerColor
    }
    Label {
        objectName: "rent"
        visible: cell.forSale
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: cell.border.width }
        text: cell.rent
        size: cell.font
        bold: true
        digits: true
        color: cell.ownerColor !== "" ? "#ffffff" : "#2b2418"
    }
    MouseArea { anchors.fill: parent; onClicked: cell.tapped() }
}
