// The shop, its checkout, the battle pass and the clan card, on the game's dark ground.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Rectangle {
    id: root

    required property ZorvShopScreens presenter

    objectName: "shopScreens"
    anchors.fill: parent
    color: "#070d1a"
    // The game's own screens read left to right.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    IconButton {
        objectName: "closeButton"
        anchors { top: parent.top; left: parent.left; margins: 8 }
        icon: "arrow-left"
        onClicked: root.presenter.Hide()
    }
    Text {
        objectName: "wallet"
        anchors { top: parent.top; right: parent.right; margins: 18 }
        text: root.presenter.wallet
        color: Theme.gold
        font { pixelSize: 15; bold: true }
    }
    Row {
        id: tabs
        anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
        spacing: 6
        Repeater {
            model: root.presenter.isStaff ? ["SHOP", "BATTLE PASS", "CLAN", "ADMIN"] : ["SHOP", "BATTLE PASS", "CLAN"]
            delegate: Button {
                required property string modelData
                required property int index
                objectName: "tab" + index
                compact: true
                kind: root.presenter.tab === index ? Button.Primary : Button.Secondary
                text: modelData
                onClicked: root.presenter.openTab(index)
            }
        }
    }

    // The shop: its categories, the preview of the chosen item, and the cards.
    Flickable {
        objectName: "zv_ShopManager"
        anchors { top: tabs.bottom; topMargin: 10; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 14 }
        visible: root.presenter.tab === 0
        contentHeight: shopColumn.height
        clip: true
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
                        onClicked: root.presenter.changeCategory(index)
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
                    Text { objectName: "previewType"; text: root.presenter.preview.typeText || ""; color: Theme.turquoise; font { pixelSize: 11; bold: true; letterSpacing: 2 } }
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
                        Button { objectName: "BuyPreviewButton"; visible: root.presenter.preview.buyable === true; compact: true; icon: "cart"; text: "Buy  ·  " + (root.presenter.preview.price || ""); onClicked: root.presenter.showCurrentPreview() }
                    }
                }
            }
            // A voucher's code, typed or pasted; once redeemed, what it granted.
            Row {
                objectName: "zv_VoucherReedemWindow"
                width: parent.width
                spacing: 8
                visible: root.presenter.redeemedProducts.length === 0
                TextField { objectName: "voucherInput"; id: voucherCode; width: parent.width - redeemButton.width - pasteCode.width - (voucherAdmin.visible ? voucherAdmin.width + 8 : 0) - 16; placeholder: "Voucher code"; icon: "ticket-confirmation"; onAccepted: redeemButton.clicked(null) }
                IconButton { objectName: "PasteClipboard"; id: pasteCode; anchors.verticalCenter: parent.verticalCenter; icon: "content-paste"; onClicked: voucherCode.text = root.presenter.pasteClipboard() }
                // Staff go from here to the vouchers they make.
                IconButton { objectName: "zv_VoucherReedemOpenButton"; id: voucherAdmin; anchors.verticalCenter: parent.verticalCenter; visible: root.presenter.isStaff; icon: "ticket-account"; onClicked: { root.presenter.openTab(3); root.presenter.openStaffTab(2) } }
                Button { objectName: "SubmitVoucher"; id: redeemButton; anchors.verticalCenter: parent.verticalCenter; compact: true; kind: Button.Secondary; enabled: !root.presenter.redeeming; text: "Redeem"; onClicked: root.presenter.redeem(voucherCode.text) }
            }
            Text { objectName: "voucherMessage"; width: parent.width; visible: text !== "" && root.presenter.redeemedProducts.length === 0; wrapMode: Text.Wrap; text: root.presenter.voucherMessage; color: Theme.goldLight; font.pixelSize: 14 }
            Plate {
                objectName: "voucherRedeemed"
                width: parent.width
                height: redeemedColumn.height + 24
                visible: root.presenter.redeemedProducts.length > 0
                colors: [Theme.raised, Theme.card]
                borderColor: Theme.gold
                thickness: 1
                Column {
                    id: redeemedColumn
                    anchors { top: parent.top; topMargin: 12; left: parent.left; right: parent.right; margins: 14 }
                    spacing: 6
                    Row {
                        spacing: 8
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "gift"; size: 24; color: Theme.gold }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: root.presenter.voucherMessage.toUpperCase(); color: Theme.gold; font { pixelSize: 15; bold: true; letterSpacing: 1 } }
                    }
                    Text { objectName: "redeemedProducts"; width: parent.width; wrapMode: Text.Wrap; text: root.presenter.redeemedProducts.join("  ·  "); color: Theme.text; font { pixelSize: 15; bold: true } }
                    Button { objectName: "redeemAnother"; compact: true; kind: Button.Secondary; text: "OK"; onClicked: { voucherCode.text = ""; root.presenter.closeRedeemed() } }
                }
            }
            Grid {
                id: cards
                objectName: "ListPanel"
                width: parent.width
                columns: 2
                spacing: 10
                Repeater {
                    model: root.presenter.items
                    delegate: Plate {
                        required property var modelData
                        objectName: "card:" + modelData.name
                        width: (cards.width - 10) / 2
                        height: 92
                        colors: [Theme.raised, Theme.card]
                        borderColor: root.presenter.preview.name === modelData.name.toUpperCase() ? Theme.turquoise : modelData.buyable ? Theme.gold : Theme.line
                        thickness: 1
                        Column {
                            anchors { fill: parent; margins: 12 }
                            spacing: 5
                            Text { width: parent.width - 24; elide: Text.ElideRight; text: modelData.typeText; color: Theme.muted; font { pixelSize: 10; bold: true; letterSpacing: 1 } }
                            Text { width: parent.width; elide: Text.ElideRight; text: modelData.name.toUpperCase(); color: Theme.text; font { pixelSize: 16; bold: true; letterSpacing: 1 } }
                            // Owned, or what it wants: its price in each coin that pays, or the level that opens it.
                            Text { objectName: "OwnedUI"; visible: modelData.owned; text: modelData.state; color: Theme.turquoise; font { pixelSize: 14; bold: true } }
                            Text { objectName: "levelBlockUI"; visible: modelData.levelBlock; text: modelData.state; color: Theme.muted; font { pixelSize: 14; bold: true } }
                            Row {
                                objectName: "zv_PriceUI"
                                visible: modelData.buyable
                                spacing: 6
                                Icon { anchors.verticalCenter: parent.verticalCenter; name: "cart"; size: 16; color: Theme.gold }
                                Repeater {
                                    model: modelData.prices
                                    delegate: Text { required property string modelData; text: modelData; color: Theme.gold; font { pixelSize: 14; bold: true } }
                                }
                            }
                        }
                        Icon {
                            anchors { top: parent.top; right: parent.right; margins: 10 }
                            visible: !modelData.buyable
                            name: modelData.owned ? "check-circle" : "lock"
                            size: 18
                            color: modelData.owned ? Theme.turquoise : modelData.levelBlock ? Theme.muted : Theme.gold
                        }
                        // A tap shows the item; a tap on what is for sale asks its price too.
                        TapArea {
                            anchors.fill: parent
                            onClicked: modelData.buyable ? root.presenter.checkout(modelData.type, modelData.id) : root.presenter.previewItem(modelData.type, modelData.id)
                        }
                    }
                }
            }
        }
    }

    // The shop's notice, for three seconds.
    Rectangle {
        objectName: "zv_ShopNotification"
        anchors { top: parent.top; topMargin: 100; horizontalCenter: parent.horizontalCenter }
        width: bannerText.width + 32
        height: 40
        radius: 20
        visible: root.presenter.banner !== ""
        color: Theme.goldDeep
        Text { id: bannerText; anchors.centerIn: parent; text: root.presenter.banner; color: Theme.text; font { pixelSize: 13; bold: true; letterSpacing: 1 } }
    }

    // Without an account nothing is sold: the way to one.
    Rectangle {
        objectName: "zv_ShopLockScreen"
        anchors { top: tabs.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: root.presenter.tab === 0 && root.presenter.lockShown
        color: "#f2070d1a"
        TapArea { anchors.fill: parent }
        RevealWhenShown {}
        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 320)
            spacing: 14
            Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "lock"; size: 44; color: Theme.gold }
            Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: "You need an account to make purchases."; color: Theme.text; font { pixelSize: 17; bold: true } }
            Button { objectName: "createAccountButton"; width: parent.width; text: "Create account"; onClicked: root.presenter.createAccount() }
        }
    }

    // The battle pass's ladder.
    Flickable {
        objectName: "BattlePassManager"
        anchors { top: tabs.bottom; topMargin: 14; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 14 }
        visible: root.presenter.tab === 1
        contentHeight: passColumn.height
        clip: true
        Column {
            id: passColumn
            width: parent.width
            spacing: 10
            Text { objectName: "SeasonText"; textFormat: Text.StyledText; text: root.presenter.seasonText; color: Theme.text; font { pixelSize: 16; bold: true } }
            Text { objectName: "BPTypeText"; textFormat: Text.StyledText; text: root.presenter.passTypeText; color: Theme.text; font.pixelSize: 15 }
            Text { objectName: "TimeText"; textFormat: Text.StyledText; text: root.presenter.timeText; color: Theme.text; font.pixelSize: 15 }
            Rectangle {
                width: parent.width
                height: 10
                radius: 5
                color: Theme.raised
                Rectangle {
                    objectName: "BPPorgress"
                    width: root.presenter.maxScore > 0 ? parent.width * Math.min(1, root.presenter.passXp / root.presenter.maxScore) : 0
                    height: parent.height
                    radius: 5
                    color: Theme.gold
                }
            }
            Text { text: Math.min(root.presenter.passXp, root.presenter.maxScore) + " / " + root.presenter.maxScore + " XP"; color: Theme.muted; font.pixelSize: 13 }
            Column {
                objectName: "RewardPanel"
                width: parent.width
                spacing: 10
                Repeater {
                    model: root.presenter.levels
                    delegate: Plate {
                        required property var modelData
                        objectName: "level" + modelData.level
                        width: passColumn.width
                        height: 62
                        colors: modelData.claimable ? [Theme.goldDeep, Theme.card] : [Theme.raised, Theme.card]
                        borderColor: modelData.claimable ? Theme.gold : "transparent"
                        thickness: 1
                        opacity: modelData.reached ? 1 : 0.6
                        Row {
                            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                            spacing: 10
                            Text { anchors.verticalCenter: parent.verticalCenter; width: 24; text: modelData.level; color: Theme.gold; font { pixelSize: 20; bold: true } }
                            // The reward's picture.
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 40; height: 40; radius: 8
                                color: "#0b1426"
                                Icon { anchors.centerIn: parent; name: modelData.icon; size: 24; color: modelData.premium ? "#FF6BF5" : Theme.turquoise }
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 3
                                Row {
                                    spacing: 6
                                    // Dark pills, readable on the gold of a level to claim.
                                    Rectangle {
                                        width: track.width + 12; height: 18; radius: 9
                                        color: "#0b1426"
                                        Text { id: track; objectName: "track"; anchors.centerIn: parent; text: modelData.premium ? "PREMIUM" : "FREE"; color: modelData.premium ? "#FF6BF5" : Theme.turquoise; font { pixelSize: 10; bold: true; letterSpacing: 1 } }
                                    }
                                    Text { anchors.verticalCenter: parent.verticalCenter; text: modelData.kind; color: Theme.muted; font { pixelSize: 10; bold: true; letterSpacing: 1 } }
                                }
                                Text { text: modelData.name; color: Theme.text; font { pixelSize: 15; bold: true } }
                            }
                        }
                        Text {
                            objectName: "passState"
                            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            text: modelData.locked ? "Locked" : modelData.claimable ? "CLAIM" : modelData.claimed ? "Claimed" : modelData.reached ? "Earn in matches" : ""
                            color: modelData.locked ? Theme.danger : modelData.claimable ? Theme.text : modelData.claimed ? Theme.goldLight : Theme.muted
                            font { pixelSize: 13; bold: true }
                        }
                        TapArea { anchors.fill: parent; enabled: modelData.claimable && !modelData.busy; onClicked: root.presenter.claim(modelData.level) }
                    }
                }
            }
            Button { objectName: "ActivateButton"; width: passColumn.width; visible: !root.presenter.hasPass; text: "Get Premium  ·  " + root.presenter.passPrice; onClicked: root.presenter.activatePass() }
            // How many levels to skip, and what that costs.
            Plate {
                objectName: "TierSkipper"
                width: passColumn.width
                height: 64
                visible: root.presenter.skipMax > 0
                colors: [Theme.raised, Theme.card]
                Row {
                    anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    IconButton { objectName: "skipLess"; anchors.verticalCenter: parent.verticalCenter; icon: "minus"; enabled: root.presenter.skipCount > 0; onClicked: root.presenter.changeSkip(-1) }
                    TextField {
                        objectName: "LevelField"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 64
                        centered: true
                        text: root.presenter.skipCount
                        validator: IntValidator { bottom: 0; top: 99 }
                        onEdited: (text) => root.presenter.setSkip(text)
                    }
                    IconButton { objectName: "skipMore"; anchors.verticalCenter: parent.verticalCenter; icon: "plus"; enabled: root.presenter.skipCount < root.presenter.skipMax; onClicked: root.presenter.changeSkip(1) }
                    Text { objectName: "CostText"; anchors.verticalCenter: parent.verticalCenter; text: root.presenter.skipCostText; color: Theme.goldLight; font { pixelSize: 14; bold: true } }
                }
                Button { objectName: "BuyButton"; anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter } compact: true; visible: root.presenter.skipCount > 0; text: "Skip"; onClicked: root.presenter.skip() }
            }
            Text { text: root.presenter.message; color: Theme.danger; font.pixelSize: 14 }
        }
    }

    // The player's clan card.
    Plate {
        objectName: "clanCard"
        anchors { top: tabs.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
        width: Math.min(root.width - 32, 380)
        height: 130
        visible: root.presenter.tab === 2
        colors: [Theme.card, Theme.sunken]
        borderColor: Theme.line
        thickness: 1
        Column {
            anchors { fill: parent; margins: 18 }
            spacing: 10
            visible: root.presenter.clanName !== ""
            Row {
                spacing: 10
                Text { objectName: "clanTag"; text: "[" + root.presenter.clanTag + "]"; color: root.presenter.clanColor; font { pixelSize: 24; bold: true } }
                Text { objectName: "clanName"; text: root.presenter.clanName; color: Theme.text; font { pixelSize: 24; bold: true } }
            }
            Text { text: "MEMBERS  " + root.presenter.clanMembers; color: Theme.muted; font { pixelSize: 14; bold: true; letterSpacing: 1 } }
            Text { text: "CLAN SCORE  " + root.presenter.clanScore; color: Theme.gold; font { pixelSize: 14; bold: true; letterSpacing: 1 } }
        }
        Text { anchors.centerIn: parent; visible: root.presenter.clanName === ""; text: "You are in no clan yet."; color: Theme.muted; font.pixelSize: 15 }
    }

    // The administration panel, for staff: an account, the support tickets, the vouchers, the account list with the
    // backend's totals, and the backend's diagnostic.
    Flickable {
        objectName: "zv_AdminWindowManager"
        anchors { top: tabs.bottom; topMargin: 10; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 14 }
        visible: root.presenter.tab === 3
        contentHeight: adminColumn.height
        clip: true
        Column {
            id: adminColumn
            width: parent.width
            spacing: 10
            Flow {
                width: parent.width
                spacing: 6
                Repeater {
                    model: ["ACCOUNT", "TICKETS", "VOUCHERS", "ACCOUNTS", "DIAGNOSTIC"]
                    delegate: Button {
                        required property string modelData
                        required property int index
                        objectName: "staffTab" + index
                        compact: true
                        kind: root.presenter.staffTab === index ? Button.Primary : Button.Secondary
                        text: modelData
                        onClicked: if (root.presenter.staffTab !== index) root.presenter.openStaffTab(index)
                    }
                }
                Spinner { objectName: "LoadingUI"; size: 30; visible: root.presenter.loading }
            }
            Text { objectName: "adminLog"; width: parent.width; visible: text !== ""; wrapMode: Text.Wrap; text: root.presenter.adminLog; color: Theme.goldLight; font.pixelSize: 14 }

            // An account: its record, and what staff may do to it.
            Column {
                objectName: "zv_AdminUserPanel"
                width: parent.width
                spacing: 10
                visible: root.presenter.staffTab === 0
                Row {
                    spacing: 8
                    TextField { objectName: "SearchInput"; id: adminSearch; width: adminColumn.width - 80; placeholder: "Login name or nick"; icon: "magnify"; onAccepted: root.presenter.search(text) }
                    Button { objectName: "adminSearchButton"; anchors.verticalCenter: parent.verticalCenter; compact: true; text: "Find"; onClicked: root.presenter.search(adminSearch.text) }
                }
                Plate {
                    objectName: "infoPanel"
                    width: parent.width
                    height: infoColumn.height + 24
                    visible: root.presenter.found.name !== undefined
                    colors: [Theme.card, Theme.sunken]
                    borderColor: Theme.line
                    thickness: 1
                    Column {
                        id: infoColumn
                        anchors { top: parent.top; topMargin: 12; left: parent.left; right: parent.right; margins: 14 }
                        spacing: 4
                        Repeater {
                            model: root.presenter.found.lines || []
                            delegate: Text { required property string modelData; width: infoColumn.width; wrapMode: Text.Wrap; textFormat: Text.StyledText; text: modelData; color: Theme.text; font.pixelSize: 14 }
                        }
                    }
                }
                Column {
                    width: parent.width
                    spacing: 10
                    visible: root.presenter.found.name !== undefined
                    // Banned: the restore alone; else the ban with its reason.
                    Button { objectName: "unbanButton"; visible: root.presenter.found.banned === true; width: parent.width; kind: Button.Secondary; text: "Restore account"; onClicked: root.presenter.unBan() }
                    Button { objectName: "IntentBan"; visible: root.presenter.found.banned !== true; width: parent.width; kind: Button.Danger; text: "Ban account"; onClicked: root.presenter.intentBan() }
                    // Roles, for admins; the account's own role is not a choice.
                    Flow {
                        objectName: "zv_AdminRoleListUI"
                        width: parent.width
                        spacing: 6
                        visible: root.presenter.isAdmin && root.presenter.found.banned !== true
                        Repeater {
                            model: root.presenter.roles
                            delegate: Button {
                                required property var modelData
                                objectName: "role" + modelData.status
                                compact: true
                                kind: Button.Secondary
                                enabled: root.presenter.found.role !== modelData.status
                                text: modelData.name
                                onClicked: root.presenter.changeRole(modelData.status)
                            }
                        }
                    }
                    Column {
                        width: parent.width
                        spacing: 8
                        visible: root.presenter.isAdmin && root.presenter.found.banned !== true
                        Button { objectName: "ResetStatsOfCurrentUser"; kind: Button.Secondary; compact: true; text: "Reset statistics"; onClicked: root.presenter.resetStats() }
                        Row {
                            spacing: 6
                            property int coin: 0
                            id: coinRow
                            Repeater {
                                model: root.presenter.coinNames
                                delegate: Button {
                                    required property string modelData
                                    required property int index
                                    objectName: "coin" + index
                                    anchors.verticalCenter: parent.verticalCenter
                                    compact: true
                                    kind: coinRow.coin === index ? Button.Primary : Button.Secondary
                                    text: modelData
                                    onClicked: coinRow.coin = index
                                }
                            }
                            TextField { objectName: "coinsInputField"; id: coinAmount; width: 90; centered: true; placeholder: "0"; validator: IntValidator { bottom: 0 } }
                        }
                        Row {
                            spacing: 8
                            Button { objectName: "addCoins"; compact: true; text: "Give"; onClicked: root.presenter.changeCoins(coinRow.coin, coinAmount.text, true) }
                            Button { objectName: "takeCoins"; compact: true; kind: Button.Danger; text: "Take"; onClicked: root.presenter.changeCoins(coinRow.coin, coinAmount.text, false) }
                        }
                    }
                }
            }

            // The open tickets, and the answer to the chosen one.
            Column {
                objectName: "zv_SupportTicketManager"
                width: parent.width
                spacing: 8
                visible: root.presenter.staffTab === 1
                Label { width: parent.width; visible: root.presenter.tickets.length === 0; text: "No open tickets."; color: Theme.muted }
                Repeater {
                    model: root.presenter.tickets
                    delegate: Plate {
                        required property var modelData
                        objectName: "ticket" + modelData.id
                        width: adminColumn.width
                        height: 52
                        colors: [Theme.raised, Theme.card]
                        Column {
                            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                            Text { text: modelData.title; color: Theme.text; font { pixelSize: 15; bold: true } }
                            Text { text: modelData.user; color: Theme.muted; font.pixelSize: 12 }
                        }
                        TapArea { anchors.fill: parent; onClicked: root.presenter.selectTicket(modelData.id) }
                    }
                }
                Plate {
                    objectName: "TicketViewUI"
                    width: parent.width
                    height: ticketColumn.height + 24
                    visible: root.presenter.ticket.title !== undefined
                    colors: [Theme.card, Theme.sunken]
                    borderColor: Theme.gold
                    thickness: 1
                    Column {
                        id: ticketColumn
                        anchors { top: parent.top; topMargin: 12; left: parent.left; right: parent.right; margins: 14 }
                        spacing: 8
                        Text { objectName: "ticketTitle"; text: root.presenter.ticket.title || ""; color: Theme.text; font { pixelSize: 16; bold: true } }
                        Text { objectName: "ticketUser"; text: root.presenter.ticket.user || ""; color: Theme.turquoise; font.pixelSize: 13 }
                        Text { objectName: "ticketMessage"; width: parent.width; wrapMode: Text.Wrap; text: root.presenter.ticket.message || ""; color: Theme.text; font.pixelSize: 14 }
                        TextField { objectName: "ReplyInput"; id: replyInput; width: parent.width; text: root.presenter.ticket.reply || "" }
                        Button { objectName: "ReplyTicket"; width: parent.width; text: "Reply"; onClicked: root.presenter.replyTicket(replyInput.text) }
                    }
                }
            }

            // Every account, a page at a time, under the backend's totals; a row opens its account.
            Column {
                objectName: "zv_AdminUserList"
                width: parent.width
                spacing: 8
                visible: root.presenter.staffTab === 3
                Row {
                    objectName: "zv_DataBaseStatictics"
                    spacing: 8
                    Repeater {
                        model: [["PLAYERS", root.presenter.totals.players, "PlayersCountText"],
                                ["THIS WEEK", root.presenter.totals.lastPlayers, "LastPlayersCountText"],
                                ["BANNED", root.presenter.totals.banned, "BanPlayersCountText"],
                                ["PLAY TIME", root.presenter.totals.playTime, "GamePlayTimeText"]]
                        delegate: Plate {
                            required property var modelData
                            objectName: modelData[2]
                            width: (adminColumn.width - 24) / 4
                            height: 58
                            colors: [Theme.raised, Theme.card]
                            Column {
                                anchors.centerIn: parent
                                Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData[1] === undefined ? "-" : modelData[1]; color: Theme.gold; font { pixelSize: 18; bold: true } }
                                Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData[0]; color: Theme.muted; font { pixelSize: 11; bold: true; letterSpacing: 1 } }
                            }
                        }
                    }
                }
                Label { width: parent.width; visible: root.presenter.userRows.length === 0; text: "No users found"; color: Theme.muted }
                Repeater {
                    model: root.presenter.userRows
                    delegate: Plate {
                        required property var modelData
                        objectName: "zv_AdminUserListRow:" + modelData.login
                        width: adminColumn.width
                        height: 54
                        colors: [Theme.raised, Theme.card]
                        Column {
                            anchors { left: parent.left; leftMargin: 12; right: viewUser.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                            spacing: 2
                            Row {
                                width: parent.width
                                spacing: 8
                                Text { objectName: "idText"; text: "#" + modelData.id; color: Theme.muted; font.pixelSize: 13; anchors.baseline: rowNick.baseline }
                                Text { objectName: "usernameText"; id: rowNick; width: Math.min(implicitWidth, parent.width * 0.55); elide: Text.ElideRight; text: modelData.nick; color: Theme.text; font { pixelSize: 15; bold: true } }
                                Text { objectName: "statusText"; text: modelData.role; color: Theme.goldLight; font.pixelSize: 13; anchors.baseline: rowNick.baseline }
                            }
                            Row {
                                spacing: 10
                                Text { objectName: "killsText"; text: "Kills " + modelData.kills; color: Theme.muted; font.pixelSize: 12 }
                                Text { objectName: "scoreText"; text: "Score " + modelData.score; color: Theme.muted; font.pixelSize: 12 }
                                Text { objectName: "playtimeText"; text: modelData.playTime; color: Theme.muted; font.pixelSize: 12 }
                                Text { objectName: "purchasesText"; text: modelData.items + " items"; color: Theme.muted; font.pixelSize: 12 }
                            }
                        }
                        IconButton { id: viewUser; objectName: "viewUser"; anchors { right: parent.right; verticalCenter: parent.verticalCenter } icon: "magnify"; onClicked: root.presenter.viewUser(modelData.login) }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 14
                    IconButton { objectName: "pageBack"; icon: "chevron-left"; onClicked: root.presenter.changePage(false) }
                    Text { objectName: "paginationText"; anchors.verticalCenter: parent.verticalCenter; text: root.presenter.paginationText; color: Theme.text; font { pixelSize: 16; bold: true } }
                    IconButton { objectName: "pageForward"; icon: "chevron-right"; onClicked: root.presenter.changePage(true) }
                }
            }

            // What the backend says of its set-up: a row per check, then what to mend.
            Column {
                objectName: "zv_DataBaseCreator"
                id: diagnosticView
                readonly property color positiveColor: Theme.success
                readonly property color negativeColor: Theme.danger
                width: parent.width
                spacing: 6
                visible: root.presenter.staffTab === 4
                Button { objectName: "runDiagnostic"; compact: true; text: "Run again"; onClicked: root.presenter.runDiagnostic() }
                Repeater {
                    model: root.presenter.diagnosticRows
                    delegate: Plate {
                        required property var modelData
                        objectName: "diagnosticRow:" + modelData.title
                        width: adminColumn.width
                        height: 36
                        colors: [Theme.raised, Theme.card]
                        Text { anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter } text: modelData.title; color: Theme.text; font.pixelSize: 14 }
                        Text {
                            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            text: modelData.value
                            color: modelData.mark === 1 ? diagnosticView.positiveColor : modelData.mark === 0 ? diagnosticView.negativeColor : Theme.muted
                            font { pixelSize: 14; bold: true }
                        }
                    }
                }
                Text { objectName: "diagnosticLog"; width: parent.width; visible: text !== ""; wrapMode: Text.Wrap; text: root.presenter.diagnosticLog; color: Theme.goldLight; font.pixelSize: 13 }
            }

            // The vouchers: a new one, and those there are.
            Column {
                objectName: "zv_VouncherAdminManager"
                width: parent.width
                spacing: 8
                visible: root.presenter.staffTab === 2
                Connections {
                    target: root.presenter
                    function onVoucherCreated() { voucherName.text = ""; voucherDescription.text = ""; voucherUsage.text = "" }
                }
                Column {
                    objectName: "zv_VoucherAdminCreator"
                    width: parent.width
                    spacing: 8
                    Row {
                        spacing: 8
                        TextField { objectName: "vouncherNameInput"; id: voucherName; width: adminColumn.width - generateName.width - 8; placeholder: "Code"; icon: "ticket-confirmation" }
                        IconButton { objectName: "generateVouncherName"; id: generateName; anchors.verticalCenter: parent.verticalCenter; icon: "dice-5"; onClicked: voucherName.text = root.presenter.generateVoucherName() }
                    }
                    TextField { objectName: "vouncherDescriptionInput"; id: voucherDescription; width: parent.width; placeholder: "Description" }
                    Row {
                        spacing: 8
                        TextField { objectName: "vouncherLimitInput"; id: voucherUsage; width: (adminColumn.width - 8) / 2; placeholder: "Uses (empty: no limit)"; validator: IntValidator { bottom: 0 } }
                        // Days from today; 0 never expires.
                        TextField { objectName: "daysInput"; id: voucherDays; width: (adminColumn.width - 8) / 2; icon: "calendar-clock"; placeholder: "Days (0: never)"; text: "7"; validator: IntValidator {}
                                    onTextChanged: if (root.presenter) root.presenter.pickExpiration(text) }
                    }
                    Text { objectName: "datePreviewText"; visible: text !== ""; textFormat: Text.StyledText; text: root.presenter.expirationPreview; color: Theme.muted; font.pixelSize: 13 }
                    // What the voucher grants: a tap picks or leaves a product.
                    Column {
                        objectName: "zv_VouncherItemSelector"
                        width: parent.width
                        spacing: 4
                        Repeater {
                            model: root.presenter.voucherItems
                            delegate: Column {
                                required property var modelData
                                width: adminColumn.width
                                spacing: 2
                                visible: modelData.cells.length > 0
                                Text { text: modelData.title; color: Theme.gold; font { pixelSize: 11; bold: true; letterSpacing: 2 } }
                                Flow {
                                    width: parent.width
                                    spacing: 6
                                    Repeater {
                                        model: modelData.cells
                                        delegate: Chip {
                                            required property var modelData
                                            objectName: "zv_VouncherItemUI:" + modelData.type + "," + modelData.id
                                            text: modelData.name
                                            selected: modelData.selected
                                            icon: modelData.selected ? "check" : ""
                                            onClicked: root.presenter.pickVoucherItem(modelData.type, modelData.id)
                                        }
                                    }
                                }
                            }
                        }
                    }
                    Button { objectName: "CreateVouncher"; width: parent.width; text: "Create voucher"; onClicked: root.presenter.createVoucher(voucherName.text, voucherDescription.text, voucherUsage.text) }
                }
                Column {
                    objectName: "zv_VoucherAdminList"
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: root.presenter.vouchers
                        delegate: Plate {
                            required property var modelData
                            objectName: "voucher:" + modelData.name
                            width: adminColumn.width
                            height: voucherRow.height + 20
                            colors: [Theme.raised, Theme.card]
                            Column {
                                id: voucherRow
                                anchors { left: parent.left; leftMargin: 12; right: voucherButtons.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                                spacing: 2
                                Text { objectName: "nameText"; width: parent.width; elide: Text.ElideMiddle; text: modelData.name; color: Theme.text; font { pixelSize: 15; bold: true } }
                                Text { objectName: "descText"; width: parent.width; visible: text !== ""; elide: Text.ElideRight; text: modelData.description; color: Theme.muted; font.pixelSize: 12 }
                                Row {
                                    spacing: 12
                                    Text { objectName: "usageText"; text: "USED " + modelData.usage; color: Theme.goldLight; font { pixelSize: 12; bold: true } }
                                    Text { objectName: "expirationText"; text: modelData.expiration; color: Theme.muted; font.pixelSize: 12 }
                                    Text { objectName: "creatorText"; text: modelData.creator; color: Theme.turquoise; font.pixelSize: 12 }
                                }
                                Text { objectName: "productsText"; width: parent.width; wrapMode: Text.Wrap; text: modelData.products; color: Theme.text; font.pixelSize: 12 }
                            }
                            Column {
                                id: voucherButtons
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                IconButton { objectName: "CopyVoucher"; icon: "content-copy"; onClicked: root.presenter.copyVoucher(modelData.name) }
                                IconButton { objectName: "DeleteVoucher"; icon: "delete"; color: Theme.danger; onClicked: root.presenter.deleteVoucher(modelData.id) }
                            }
                        }
                    }
                }
            }
        }
    }

    // The checkout over the shop.
    Rectangle {
        objectName: "checkout"
        anchors.fill: parent
        visible: root.presenter.checkoutOpen
        color: "#e6070d1a"
        Plate {
            anchors.centerIn: parent
            width: Math.min(root.width - 32, 360)
            height: checkoutColumn.height + 40
            colors: [Theme.card, Theme.sunken]
            borderColor: Theme.gold
            thickness: 1
            RevealWhenShown {}
            Column {
                id: checkoutColumn
                anchors { top: parent.top; topMargin: 20; left: parent.left; right: parent.right; margins: 20 }
                spacing: 12
                Text { objectName: "checkoutName"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.presenter.checkoutName; color: Theme.text; font { pixelSize: 22; bold: true; letterSpacing: 2 } }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: ["Pay with", "You don't have enough coins.", "You need an account to buy.",
                           "The shop could not be reached; try again."][root.presenter.checkoutPanel]
                    color: root.presenter.checkoutPanel === 0 ? Theme.muted : Theme.danger
                    font.pixelSize: 14
                }
                Text {
                    objectName: "checkoutShort"
                    width: parent.width
                    visible: root.presenter.checkoutPanel === 1 && text !== ""
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.presenter.checkoutShort
                    color: Theme.goldLight
                    font { pixelSize: 16; bold: true }
                }
                Repeater {
                    model: root.presenter.checkoutPanel === 0 || root.presenter.checkoutPanel === 3 ? root.presenter.buyButtons : []
                    delegate: Button {
                        required property var modelData
                        objectName: "pay" + modelData.coin
                        width: checkoutColumn.width
                        enabled: modelData.enabled
                        text: modelData.text.replace(/<[^>]*>/g, "")
                        onClicked: root.presenter.buy(modelData.coin)
                    }
                }
                Button { objectName: "closeCheckout"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Close"; onClicked: root.presenter.closeCheckout() }
            }
        }
    }

    // A purchase asked with its price, or the want of coins told.
    Rectangle {
        objectName: "question"
        anchors.fill: parent
        visible: root.presenter.question !== ""
        color: "#e6070d1a"
        TapArea { anchors.fill: parent }
        // A yes or no, one that takes a text, or the want of coins told.
        Plate {
            objectName: root.presenter.questionInput ? "zv_ConfirmationWindowWithInput" : root.presenter.questionCanBuy ? "zv_ConfirmationWindow" : "NoFundsWindow"
            anchors.centerIn: parent
            width: Math.min(root.width - 32, 360)
            height: questionColumn.height + 40
            RevealWhenShown {}
            colors: [Theme.card, Theme.sunken]
            borderColor: Theme.gold
            thickness: 1
            Column {
                id: questionColumn
                anchors { top: parent.top; topMargin: 20; left: parent.left; right: parent.right; margins: 20 }
                spacing: 14
                Text { objectName: "questionText"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: root.presenter.question; color: Theme.text; font { pixelSize: 17; bold: true } }
                // The confirmation that takes a text starts empty each time.
                TextField { objectName: "questionField"; id: questionField; width: parent.width; placeholder: "Reason"; visible: root.presenter.questionInput; onVisibleChanged: text = "" }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 10
                    Button { objectName: "questionNo"; kind: Button.Secondary; text: root.presenter.questionCanBuy ? "Cancel" : "Close"; onClicked: root.presenter.answerInput(false, "") }
                    Button { objectName: "questionYes"; visible: root.presenter.questionCanBuy; text: root.presenter.questionYes; onClicked: root.presenter.answerInput(true, questionField.text) }
                }
            }
        }
    }

    // The pop-up of a claimed reward, with its sound.
    Connections {
        target: root.presenter
        function onClaimed() { Ui.play("win") }
    }
    Plate {
        objectName: "ClaimPopup"
        anchors.centerIn: parent
        width: Math.min(root.width - 64, 300)
        height: 120
        visible: root.presenter.claimedName !== ""
        scale: visible ? 1 : 0
        Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutBack } }
        colors: [Theme.card, Theme.sunken]
        borderColor: Theme.gold
        thickness: 2
        RevealWhenShown {}
        Column {
            anchors.centerIn: parent
            spacing: 8
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "REWARD CLAIMED"; color: Theme.gold; font { pixelSize: 14; bold: true; letterSpacing: 2 } }
            Text { objectName: "claimedName"; anchors.horizontalCenter: parent.horizontalCenter; text: root.presenter.claimedName; color: Theme.text; font { pixelSize: 20; bold: true } }
        }
    }
}
