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
        objectName: "shopView"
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
                        onClicked: root.presenter.setCategory(index)
                    }
                }
                Button { objectName: "ownedItems"; compact: true; kind: root.presenter.ownedOnly ? Button.Primary : Button.Secondary; text: "OWNED"; onClicked: root.presenter.showOwned() }
            }
            Plate {
                objectName: "previewPanel"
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
                    Text { objectName: "previewName"; text: root.presenter.preview.name || ""; color: Theme.text; font { pixelSize: 22; bold: true; letterSpacing: 1 } }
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
                        Button { objectName: "previewBuy"; visible: root.presenter.preview.buyable === true; compact: true; icon: "cart"; text: "Buy  ·  " + (root.presenter.preview.price || ""); onClicked: root.presenter.buyPreview() }
                    }
                }
            }
            // A voucher's code.
            Row {
                width: parent.width
                spacing: 8
                TextField { objectName: "voucherCode"; id: voucherCode; width: parent.width - redeemButton.width - 8; placeholder: "Voucher code"; icon: "ticket-confirmation"; onAccepted: redeemButton.clicked(null) }
                Button { objectName: "redeemButton"; id: redeemButton; anchors.verticalCenter: parent.verticalCenter; compact: true; kind: Button.Secondary; text: "Redeem"; onClicked: root.presenter.redeem(voucherCode.text) }
            }
            Text { objectName: "voucherMessage"; width: parent.width; visible: text !== ""; wrapMode: Text.Wrap; text: root.presenter.voucherMessage; color: Theme.goldLight; font.pixelSize: 14 }
            Grid {
                id: cards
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
                            Text { text: modelData.typeText; color: Theme.muted; font { pixelSize: 10; bold: true; letterSpacing: 1 } }
                            Text { width: parent.width; elide: Text.ElideRight; text: modelData.name.toUpperCase(); color: Theme.text; font { pixelSize: 16; bold: true; letterSpacing: 1 } }
                            Text { text: modelData.state; color: modelData.buyable ? Theme.gold : Theme.muted; font { pixelSize: 14; bold: true } }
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
        objectName: "banner"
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
        objectName: "lockScreen"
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
            Button { objectName: "createAccount"; width: parent.width; text: "Create account"; onClicked: root.presenter.createAccount() }
        }
    }

    // The battle pass's ladder.
    Flickable {
        objectName: "passView"
        anchors { top: tabs.bottom; topMargin: 14; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 14 }
        visible: root.presenter.tab === 1
        contentHeight: passColumn.height
        clip: true
        Column {
            id: passColumn
            width: parent.width
            spacing: 10
            Text { objectName: "seasonText"; textFormat: Text.StyledText; text: root.presenter.seasonText; color: Theme.text; font { pixelSize: 16; bold: true } }
            Text { objectName: "passType"; textFormat: Text.StyledText; text: root.presenter.passTypeText; color: Theme.text; font.pixelSize: 15 }
            Text { objectName: "timeText"; textFormat: Text.StyledText; text: root.presenter.timeText; color: Theme.text; font.pixelSize: 15 }
            Rectangle {
                width: parent.width
                height: 10
                radius: 5
                color: Theme.raised
                Rectangle {
                    objectName: "passProgress"
                    width: root.presenter.maxScore > 0 ? parent.width * Math.min(1, root.presenter.passXp / root.presenter.maxScore) : 0
                    height: parent.height
                    radius: 5
                    color: Theme.gold
                }
            }
            Text { text: Math.min(root.presenter.passXp, root.presenter.maxScore) + " / " + root.presenter.maxScore + " XP"; color: Theme.muted; font.pixelSize: 13 }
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
                        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        text: modelData.locked ? "Locked" : modelData.claimable ? "CLAIM" : modelData.reached ? "Claimed" : ""
                        color: modelData.locked ? Theme.danger : modelData.claimable ? Theme.text : Theme.goldLight
                        font { pixelSize: 13; bold: true }
                    }
                    TapArea { anchors.fill: parent; enabled: modelData.claimable && !modelData.busy; onClicked: root.presenter.claim(modelData.level) }
                }
            }
            Button { objectName: "activatePass"; width: passColumn.width; visible: !root.presenter.hasPass; text: "Get Premium  ·  " + root.presenter.passPrice; onClicked: root.presenter.activatePass() }
            // How many levels to skip, and what that costs.
            Plate {
                objectName: "skipper"
                width: passColumn.width
                height: 64
                visible: root.presenter.skipMax > 0
                colors: [Theme.raised, Theme.card]
                Row {
                    anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    IconButton { objectName: "skipLess"; anchors.verticalCenter: parent.verticalCenter; icon: "minus"; enabled: root.presenter.skipCount > 0; onClicked: root.presenter.changeSkip(-1) }
                    TextField {
                        objectName: "skipCount"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 64
                        centered: true
                        text: root.presenter.skipCount
                        validator: IntValidator { bottom: 0; top: 99 }
                        onEdited: (text) => root.presenter.setSkip(text)
                    }
                    IconButton { objectName: "skipMore"; anchors.verticalCenter: parent.verticalCenter; icon: "plus"; enabled: root.presenter.skipCount < root.presenter.skipMax; onClicked: root.presenter.changeSkip(1) }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: root.presenter.skipCostText; color: Theme.goldLight; font { pixelSize: 14; bold: true } }
                }
                Button { objectName: "skipButton"; anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter } compact: true; visible: root.presenter.skipCount > 0; text: "Skip"; onClicked: root.presenter.skip() }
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
        objectName: "adminPanel"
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
                        onClicked: root.presenter.openStaffTab(index)
                    }
                }
            }
            Text { objectName: "adminLog"; width: parent.width; visible: text !== ""; wrapMode: Text.Wrap; text: root.presenter.adminLog; color: Theme.goldLight; font.pixelSize: 14 }

            // An account: its record, and what staff may do to it.
            Column {
                width: parent.width
                spacing: 10
                visible: root.presenter.staffTab === 0
                Row {
                    spacing: 8
                    TextField { objectName: "adminSearch"; id: adminSearch; width: adminColumn.width - 80; placeholder: "Login name or nick"; icon: "magnify"; onAccepted: root.presenter.search(text) }
                    Button { objectName: "adminSearchButton"; anchors.verticalCenter: parent.verticalCenter; compact: true; text: "Find"; onClicked: root.presenter.search(adminSearch.text) }
                }
                Plate {
                    objectName: "userInfo"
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
                    Row {
                        spacing: 8
                        visible: root.presenter.found.banned !== true
                        TextField { objectName: "banReason"; id: banReason; width: adminColumn.width - 80; placeholder: "Ban reason" }
                        Button { objectName: "banButton"; anchors.verticalCenter: parent.verticalCenter; compact: true; kind: Button.Danger; text: "Ban"; onClicked: root.presenter.ban(banReason.text) }
                    }
                    // Roles, for admins; the account's own role is not a choice.
                    Flow {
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
                        Button { objectName: "resetStats"; kind: Button.Secondary; compact: true; text: "Reset statistics"; onClicked: root.presenter.resetStats() }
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
                            TextField { objectName: "coinAmount"; id: coinAmount; width: 90; centered: true; placeholder: "0"; validator: IntValidator { bottom: 0 } }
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
                    objectName: "ticketView"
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
                        TextField { objectName: "replyInput"; id: replyInput; width: parent.width; text: root.presenter.ticket.reply || "" }
                        Button { objectName: "replyButton"; width: parent.width; text: "Reply"; onClicked: root.presenter.replyTicket(replyInput.text) }
                    }
                }
            }

            // Every account, a page at a time, under the backend's totals; a row opens its account.
            Column {
                objectName: "userList"
                width: parent.width
                spacing: 8
                visible: root.presenter.staffTab === 3
                Row {
                    objectName: "totals"
                    spacing: 8
                    Repeater {
                        model: [["PLAYERS", root.presenter.totals.players], ["THIS WEEK", root.presenter.totals.lastPlayers],
                                ["BANNED", root.presenter.totals.banned], ["PLAY TIME", root.presenter.totals.playTime]]
                        delegate: Plate {
                            required property var modelData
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
                        objectName: "userRow:" + modelData.login
                        width: adminColumn.width
                        height: 54
                        colors: [Theme.raised, Theme.card]
                        Column {
                            anchors { left: parent.left; leftMargin: 12; right: viewUser.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                            spacing: 2
                            Row {
                                width: parent.width
                                spacing: 8
                                Text { text: "#" + modelData.id; color: Theme.muted; font.pixelSize: 13; anchors.baseline: rowNick.baseline }
                                Text { id: rowNick; width: Math.min(implicitWidth, parent.width * 0.55); elide: Text.ElideRight; text: modelData.nick; color: Theme.text; font { pixelSize: 15; bold: true } }
                                Text { text: modelData.role; color: Theme.goldLight; font.pixelSize: 13; anchors.baseline: rowNick.baseline }
                            }
                            Text { width: parent.width; elide: Text.ElideRight; text: "Kills " + modelData.kills + "  ·  Score " + modelData.score + "  ·  " + modelData.playTime + "  ·  " + modelData.items + " items"; color: Theme.muted; font.pixelSize: 12 }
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
                objectName: "diagnostic"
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
                            color: modelData.mark === 1 ? Theme.success : modelData.mark === 0 ? Theme.danger : Theme.muted
                            font { pixelSize: 14; bold: true }
                        }
                    }
                }
                Text { objectName: "diagnosticLog"; width: parent.width; visible: text !== ""; wrapMode: Text.Wrap; text: root.presenter.diagnosticLog; color: Theme.goldLight; font.pixelSize: 13 }
            }

            // The vouchers: a new one, and those there are.
            Column {
                width: parent.width
                spacing: 8
                visible: root.presenter.staffTab === 2
                TextField { objectName: "voucherName"; id: voucherName; width: parent.width; placeholder: "Code"; icon: "ticket-confirmation" }
                TextField { objectName: "voucherDescription"; id: voucherDescription; width: parent.width; placeholder: "Description" }
                Row {
                    spacing: 8
                    TextField { objectName: "voucherUsage"; id: voucherUsage; width: (adminColumn.width - 8) / 2; placeholder: "Uses (empty: no limit)"; validator: IntValidator { bottom: 0 } }
                    TextField { objectName: "voucherExpiration"; id: voucherExpiration; width: (adminColumn.width - 8) / 2; placeholder: "MM/dd/yyyy or empty" }
                }
                TextField { objectName: "voucherProducts"; id: voucherProducts; width: parent.width; placeholder: "Products: type,id- (10,0- is a coin pack)" }
                Button { objectName: "createVoucher"; width: parent.width; text: "Create voucher"; onClicked: root.presenter.createVoucher(voucherName.text, voucherDescription.text, voucherUsage.text, voucherProducts.text, voucherExpiration.text) }
                Repeater {
                    model: root.presenter.vouchers
                    delegate: Plate {
                        required property var modelData
                        objectName: "voucher:" + modelData.name
                        width: adminColumn.width
                        height: 56
                        colors: [Theme.raised, Theme.card]
                        Column {
                            anchors { left: parent.left; leftMargin: 12; right: deleteVoucher.left; verticalCenter: parent.verticalCenter }
                            Text { text: modelData.name; color: Theme.text; font { pixelSize: 15; bold: true } }
                            Text { width: parent.width; elide: Text.ElideRight; text: modelData.detail; color: Theme.muted; font.pixelSize: 12 }
                        }
                        IconButton { id: deleteVoucher; objectName: "deleteVoucher"; anchors { right: parent.right; verticalCenter: parent.verticalCenter } icon: "delete"; color: Theme.danger; onClicked: root.presenter.deleteVoucher(modelData.id) }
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
        Plate {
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
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 10
                    Button { objectName: "questionNo"; kind: Button.Secondary; text: root.presenter.questionCanBuy ? "Cancel" : "Close"; onClicked: root.presenter.answer(false) }
                    Button { objectName: "questionYes"; visible: root.presenter.questionCanBuy; text: root.presenter.questionYes; onClicked: root.presenter.answer(true) }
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
        objectName: "claimPopup"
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
