// The shop: its categories, the preview of the chosen item, a voucher's window and the cards.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Flickable {
    id: root

    required property ShooterShopScreens presenter

    objectName: "zv_ShopManager"
    contentHeight: shopColumn.height
    clip: true
    // The L key builds the shop again; a field that takes the letter keeps it.
    Shortcut {
        sequence: "L"
        enabled: root.visible
        onActivated: root.presenter.rebuild()
    }
    Column {
        id: shopColumn
        width: parent.width
        spacing: 10
        // The categories, and what the player has.
        Flow {
            objectName: "catDropDown"
            width: parent.width
            spacing: 6
            Repeater {
                model: root.presenter.categories
                delegate: Button {
                    required property string modelData
                    required property int index
                    objectName: "category" + index
                    compact: true
                    kind: root.presenter.category === index ? Button.Primary : Button.Secondary
                    text: modelData
                    onClicked: root.presenter.ChangeCategory(index)
                }
            }
            Button { objectName: "ShowInventory"; compact: true; kind: root.presenter.ownedOnly ? Button.Primary : Button.Secondary; text: "OWNED"; onClicked: root.presenter.showInventory() }
        }
        Plate {
            objectName: "InfoPanel"
            width: parent.width
            height: previewColumn.height + 24
            visible: root.presenter.preview.name !== undefined
            colors: [Theme.card, Theme.sunken]
            borderColor: Theme.line
            thickness: 1
            Column {
                id: previewColumn
                anchors { top: parent.top; topMargin: 12; left: parent.left; right: parent.right; margins: 14 }
                spacing: 8
                Row {
                    spacing: 6
                    Icon { objectName: "PreviewIcons"; anchors.verticalCenter: parent.verticalCenter; name: ["target", "account", "palette"][root.presenter.preview.PreviewIcons || 0]; size: 14; color: Theme.turquoise }
                    Text { objectName: "previewType"; anchors.verticalCenter: parent.verticalCenter; text: root.presenter.preview.typeText || ""; color: Theme.turquoise; font { pixelSize: 11; bold: true; letterSpacing: 2 } }
                }
                Text { objectName: "PreviewNameText"; text: root.presenter.preview.name || ""; color: Theme.text; font { pixelSize: 22; bold: true; letterSpacing: 1 } }
                Repeater {
                    model: root.presenter.preview.bars || []
                    delegate: Row {
                        required property var modelData
                        required property int index
                        objectName: "bar" + index
                        spacing: 10
                        Text { width: 104; text: modelData.label; color: Theme.muted; font { pixelSize: 12; bold: true } anchors.verticalCenter: parent.verticalCenter }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: previewColumn.width - 114
                            height: 8
                            radius: 4
                            color: Theme.raised
                            Rectangle { objectName: "fill"; width: parent.width * modelData.fill; height: parent.height; radius: 4; color: Theme.gold }
                        }
                    }
                }
                Row {
                    spacing: 10
                    Text { anchors.verticalCenter: parent.verticalCenter; visible: root.presenter.preview.owned === true; text: "OWNED"; color: Theme.turquoise; font { pixelSize: 14; bold: true } }
                    Button { objectName: "BuyPreviewButton"; visible: root.presenter.preview.buyable === true; compact: true; icon: "cart"; text: "Buy  ·  " + (root.presenter.preview.previewPriceUI || ""); onClicked: root.presenter.ShowCurrentPreview() }
                }
            }
        }
        VoucherRedeemWindow { width: parent.width; presenter: root.presenter }
        Grid {
            id: cards
            objectName: "ListPanel"
            width: parent.width
            columns: 2
            spacing: 10
            Repeater {
                model: root.presenter.items
                // A card of zv_ShopItemUI.
                delegate: Plate {
                    required property var modelData
                    required property int index
                    objectName: "card:" + modelData.name
                    width: (cards.width - 10) / 2
                    // One line more where an item is also free at a level, for every card of the grid alike.
                    height: root.presenter.items.some(item => item.freeAt !== "") ? 110 : 92
                    colors: [Theme.raised, Theme.card]
                    borderColor: root.presenter.preview.name === modelData.name.toUpperCase() ? Theme.turquoise : modelData.buyable ? Theme.gold : Theme.line
                    thickness: 1
                    Column {
                        anchors { fill: parent; margins: 12 }
                        spacing: 5
                        Row {
                            width: parent.width - 24
                            spacing: 4
                            Icon { objectName: "Icons"; anchors.verticalCenter: parent.verticalCenter; name: ["target", "account", "palette"][modelData.Icons]; size: 12; color: Theme.muted }
                            Text { width: parent.width - 16; elide: Text.ElideRight; text: modelData.typeText; color: Theme.muted; font { pixelSize: 10; bold: true; letterSpacing: 1 } }
                        }
                        Text { objectName: "NameText"; width: parent.width; elide: Text.ElideRight; text: modelData.NameText; color: Theme.text; font { pixelSize: 16; bold: true; letterSpacing: 1 } }
                        // Owned, or what it wants: its price in each coin that pays, or the level that opens it.
                        Text { objectName: "OwnedUI"; visible: modelData.owned; text: modelData.state; color: Theme.turquoise; font { pixelSize: 14; bold: true } }
                        Text { objectName: "levelBlockUI"; visible: modelData.levelBlock; text: modelData.state; color: Theme.muted; font { pixelSize: 14; bold: true } }
                        Row {
                            objectName: "BuyUI"
                            visible: modelData.BuyUI
                            spacing: 6
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: "cart"; size: 16; color: Theme.gold }
                            Row {
                                objectName: "zv_PriceUI"
                                spacing: 6
                                Repeater {
                                    model: modelData.prices
                                    delegate: Text { required property string modelData; text: modelData; color: Theme.gold; font { pixelSize: 14; bold: true } }
                                }
                            }
                        }
                        Text { objectName: "freeAtUI"; visible: modelData.freeAt !== ""; width: parent.width; elide: Text.ElideRight; text: modelData.freeAt; color: Theme.muted; font { pixelSize: 12; bold: true } }
                    }
                    Icon {
                        anchors { top: parent.top; right: parent.right; margins: 10 }
                        visible: !modelData.buyable
                        name: modelData.owned ? "check-circle" : "lock"
                        size: 18
                        color: modelData.owned ? Theme.turquoise : modelData.levelBlock ? Theme.muted : Theme.gold
                    }
                    // A tap shows the item; on what is for sale it is also the buy button.
                    TapArea {
                        objectName: "BuyButton"
                        anchors.fill: parent
                        onClicked: {
                            root.presenter.previewCard(index)
                            if (modelData.buyable) root.presenter.buyCard(index)
                        }
                    }
                }
            }
        }
    }
}
