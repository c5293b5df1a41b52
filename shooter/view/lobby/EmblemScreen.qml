// Emblems and calling cards: the player's card as others see it, the two catalogues, and one button that equips or
// buys the cell chosen.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.LobbyScreens

Page {
    id: page

    required property ZorvEmblemScreen presenter

    title: "نشان و کارت"
    onBack: presenter.Hide()

    Item {
        id: mine
        objectName: "equipped"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.margin }
        // Lower on a short screen, so that the cells keep their room.
        height: page.height < 480 ? 56 : 76
        CallingCard { anchors.fill: parent; look: page.presenter.card }
        EmblemBadge {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: parent.height - 16; height: width
            look: page.presenter.emblem
        }
    }

    Tabs {
        id: kinds
        objectName: "kinds"
        anchors { top: mine.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
        titles: ["EMBLEMS", "CALLING CARDS"]
        current: page.presenter.kind
        onSelected: index => page.presenter.showKind(index)
    }

    // The cells, scrolled when they are more than the screen holds: three emblems a row or more on a wide screen, a
    // card a row or three.
    Flickable {
        id: list
        anchors {
            top: kinds.bottom; left: parent.left; right: parent.right; bottom: action.visible ? action.top : parent.bottom
            margins: Theme.margin
        }
        contentHeight: cells.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Flow {
            id: cells
            readonly property int columns: page.presenter.kind === 0 ? Math.max(3, Math.floor((width + spacing) / 170))
                                                                     : (width >= 600 ? 3 : 1)
            readonly property real cellWidth: (width - (columns - 1) * spacing) / columns
        // An emblem's badge, small enough that a row stands whole above the button.
        readonly property real badgeSide: Math.max(48, Math.min(cellWidth - 30, 110, list.height - 44))
            width: list.width
            spacing: Theme.gap

            Repeater {
                model: page.presenter.cells
                delegate: TapArea {
                    id: cell
                    required property var modelData
                    objectName: "cell" + modelData.id
                    width: cells.cellWidth
                    height: page.presenter.kind === 0 ? cells.badgeSide + 38 : (page.height < 480 ? 60 : 72)
                    onClicked: page.presenter.select(modelData.id)

                    PressFeedback { area: cell; target: cellFace }
                    Plate {
                        id: cellFace
                        anchors.fill: parent
                        radius: 12
                        colors: [Theme.raised, Theme.card]
                        borderColor: cell.modelData.selected ? Theme.gold : cell.modelData.equipped ? Theme.turquoise : "transparent"
                        thickness: cell.modelData.selected || cell.modelData.equipped ? 2 : 0
                    }
                    EmblemBadge {
                        visible: page.presenter.kind === 0
                        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 }
                        width: cells.badgeSide; height: width
                        look: cell.modelData
                        opacity: cell.modelData.unlocked ? 1 : 0.45
                    }
                    CallingCard {
                        visible: page.presenter.kind === 1
                        anchors { fill: parent; margins: 6 }
                        look: cell.modelData
                        opacity: cell.modelData.unlocked ? 1 : 0.45
                    }
                    // A dark pill under the state, readable on any card, the gold ones too.
                    Rectangle {
                        anchors { fill: stateRow; topMargin: -2; bottomMargin: -2; leftMargin: -7; rightMargin: -7 }
                        visible: cell.modelData.equipped || !cell.modelData.unlocked
                        radius: height / 2
                        color: "#d90b1426"
                    }
                    Row {
                        id: stateRow
                        objectName: "state"
                        anchors { bottom: parent.bottom; bottomMargin: 4; horizontalCenter: page.presenter.kind === 0 ? parent.horizontalCenter : undefined; right: page.presenter.kind === 1 ? parent.right : undefined; rightMargin: 12 }
                        spacing: 4
                        Icon { visible: !cell.modelData.unlocked; name: cell.modelData.showPrice ? "coin" : "lock"; color: Theme.gold; size: 15 }
                        Text {
                            visible: !cell.modelData.unlocked
                            text: cell.modelData.showPrice ? cell.modelData.price : cell.modelData.lockText
                            color: Theme.gold
                            font.pixelSize: Theme.caption
                            font.bold: true
                        }
                        Text {
                            visible: cell.modelData.equipped
                            text: "EQUIPPED"
                            color: Theme.turquoise
                            font.pixelSize: 11
                            font.bold: true
                        }
                    }
                }
            }
        }
    }

    Button {
        id: action
        objectName: "badgeAction"
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
        visible: page.presenter.actionShown
        enabled: page.presenter.actionEnabled
        busy: page.presenter.busy
        text: page.presenter.actionText
        onClicked: page.presenter.act()
    }
}
