// The shooter's lobby inside the app: the master's figures, the rooms that the match servers hold as the master lists
// them, the region selector behind the header's globe, offline play, and the lobby's text chat over everything.
import QtQuick
import Pelmix.Ui
import Pelmix.ShooterRoom
import Pelmix.Shooter
import Pelmix.Shooter.LobbyScreens

Page {
    id: page

    required property ShooterLobbyPage presenter

    // A layer of the lobby that takes the Back key while it shows, the newest first, before the lobby itself.
    component BackLayer: Item {
        id: layer
        readonly property bool dismissible: true
        signal dismissed
        onVisibleChanged: Stage.setOverlayOpen(layer, visible)
        Component.onDestruction: Stage.setOverlayOpen(layer, false)
    }
    // A window of the lobby: Back is its own back, which may close a sheet of it or ask about unsaved changes first.
    component WindowView: ScreenView {
        id: window
        readonly property bool dismissible: true
        readonly property string shownAt: "top"
        signal dismissed
        // Closed, it leaves the lobby at its top, as a page that comes back shows itself.
        onVisibleChanged: {
            Stage.setOverlayOpen(window, visible)
            if (!visible && page.visible)
                Stage.revealAsked(page, "top")
        }
        Component.onDestruction: Stage.setOverlayOpen(window, false)
        onDismissed: if (item) item.back()
    }

    // A window wider than tall draws the room form and the waiting room whole, at this height at least, rather than
    // scrolling the page under them: the waiting room's buttons at its foot are never out of sight, and the form and
    // the list of members scroll in themselves alone.
    Binding {
        target: Stage
        property: "wholeHeight"
        value: 440
        when: page.visible && (roomFormView.visible || waitingRoomView.visible)
    }

    title: "لابی تیراندازی"
    subtitle: presenter.status
    // The header's Back is the Back key's: the page before the lobby shows again.
    onBack: presenter.back()
    actions: [
        // The shooter's settings, which its matches read.
        IconButton {
            objectName: "settings"
            icon: "tune"
            onClicked: if (page.presenter.stage) page.presenter.stage.menus.openSettings(true)
        },
        // The kill streaks' loadout, over the lobby on its stage.
        IconButton {
            objectName: "killStreaks"
            icon: "flash"
            visible: page.presenter.stage !== null
            onClicked: page.presenter.stage.menus.openLoadout(true)
        },
        IconButton {
            objectName: "regionsButton"
            icon: "earth"
            color: page.presenter.regionsOpen ? Theme.turquoise : Theme.text
            onClicked: page.presenter.toggleRegions()
        },
        // The player's level in the shooter, by his account's score, beside the region: named apart from the app's
        // own level, which its rooms show.
        Row {
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            visible: (page.presenter.level.id ?? 0) > 0
            spacing: 4
            Label {
                objectName: "levelCaption"
                anchors.verticalCenter: parent.verticalCenter
                text: "سطح تیرانداز"
                size: Theme.caption
                color: Theme.muted
            }
            LevelBadge {
                id: levelBadge
                objectName: "levelBadge"
                anchors.verticalCenter: parent.verticalCenter
                level: page.presenter.level
                width: 30
                height: 30
                radius: 8
            }
        }
    ]

    Item {
        id: figures
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.margin }
        height: page.presenter.statistics && page.presenter.statistics.shown ? 96 : 0
        visible: height > 0
        Behavior on height { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutCubic } }

        ScreenView { screen: page.presenter.statistics }
    }

    // The lobby's entries: Play, a room of one's own, and the barracks.
    Row {
        id: entries
        objectName: "topMenu"
        visible: page.presenter.shownWindows.indexOf("top menu") >= 0
        anchors { top: figures.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
        anchors.topMargin: figures.visible ? Theme.gap : 12
        spacing: 8

        Button {
            id: playButton
            objectName: "play"
            visible: page.presenter.addonsButtons[13] === true
            enabled: page.presenter.shownWindows.indexOf("matchmaking") < 0
            width: parent.width - 5 * (Theme.touch + 8)
            text: "بازی"
            icon: "crosshairs"
            onClicked: page.presenter.ChangeWindow("matchmaking")
        }
        Repeater {
            model: [{ "name": "newRoom", "icon": "plus", "window": "create room", "shown": true },
                    { "name": "loadouts", "icon": "account-star", "window": "loadouts", "shown": true },
                    { "name": "customizer", "icon": "palette", "window": "customizer", "shown": true },
                    { "name": "emblems", "icon": "shield", "window": "emblems", "shown": true },
                    { "name": "operators", "icon": "account-multiple", "window": "operators", "shown": page.presenter.addonsButtons[10] === true && page.presenter.operators !== null }]
            delegate: Button {
                required property var modelData
                objectName: modelData.name
                visible: modelData.shown
                // A window's own button rests while its window is shown.
                enabled: page.presenter.shownWindows.indexOf(modelData.window) < 0
                width: Theme.touch
                kind: Button.Secondary
                icon: modelData.icon
                onClicked: page.presenter.ChangeWindow(modelData.window)
            }
        }
    }

    // The class that the player fights as: the saved one, taken by his next spawn.
    Row {
        id: classDropdown
        objectName: "classDropdown"
        visible: entries.visible
        anchors { top: entries.bottom; left: parent.left; right: parent.right; margins: Theme.margin; topMargin: 8 }
        spacing: 4
        Label { anchors.verticalCenter: parent.verticalCenter; text: "کلاس"; color: Theme.muted }
        Repeater {
            model: page.presenter.classNames
            delegate: Chip {
                required property string modelData
                required property int index
                objectName: "class" + index
                text: modelData
                selected: index === page.presenter.playerClass
                onClicked: page.presenter.changePlayerClass(index)
            }
        }
    }

    // The account's shop and battle pass, each a window of the lobby.
    Row {
        id: storeEntries
        objectName: "storeEntries"
        visible: entries.visible && page.presenter.hasShop
        height: visible ? implicitHeight : 0
        anchors { top: classDropdown.bottom; left: parent.left; right: parent.right; margins: Theme.margin; topMargin: visible ? 8 : 0 }
        spacing: 8
        Repeater {
            model: [{ "name": "shop", "icon": "cart", "text": "فروشگاه", "window": "shop" },
                    { "name": "battlePass", "icon": "trophy", "text": "بتل پس", "window": "battle pass" }]
            delegate: Button {
                required property var modelData
                objectName: modelData.name
                width: (storeEntries.width - storeEntries.spacing) / 2
                kind: Button.Secondary
                compact: true
                icon: modelData.icon
                text: modelData.text
                enabled: page.presenter.shownWindows.indexOf(modelData.window) < 0
                onClicked: page.presenter.ChangeWindow(modelData.window)
            }
        }
    }

    // The name that the player goes by, at the reading edge of the offline button's line.
    Label {
        id: playerName
        objectName: "PlayerNameText"
        visible: entries.visible && text !== ""
        anchors { verticalCenter: offline.verticalCenter; left: parent.left; leftMargin: Theme.margin }
        width: Math.min(implicitWidth, 140)
        text: page.presenter.playerNameText
        color: Theme.gold
        bold: true
    }

    // Quick play: the lobby looks for a waiting room with space, and makes a public one when there is none.
    Button {
        id: quickMatch
        objectName: "quickMatch"
        visible: entries.visible
        anchors { verticalCenter: offline.verticalCenter; right: parent.right; rightMargin: Theme.margin }
        compact: true
        icon: "flash"
        text: "بازی سریع"
        enabled: !page.presenter.seekingMatch
        onClicked: page.presenter.AutoMatch()
    }

    // Offline play: a level of this phone's own with bots.
    Button {
        id: offline
        objectName: "playOffline"
        visible: entries.visible
        anchors { top: storeEntries.bottom; left: playerName.visible ? playerName.right : parent.left; right: quickMatch.visible ? quickMatch.left : parent.right; margins: Theme.margin; topMargin: 8 }
        kind: Button.Secondary
        compact: true
        icon: "robot"
        text: "بازی آفلاین با ربات‌ها"
        onClicked: page.presenter.LoadLocalLevel()
    }

    List {
        objectName: "rooms"
        anchors { top: offline.visible ? offline.bottom : entries.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        anchors.topMargin: Theme.gap
        spacing: 8
        model: page.presenter.rooms
        loading: page.presenter.loading
        emptyIcon: "crosshairs-gps"
        emptyText: page.presenter.emptyText
        delegate: Card {
            id: row
            required property string key
            required property string name
            required property string map
            required property string players
            required property string mode
            required property string scene
            required property string goal
            required property bool full
            objectName: "room:" + key
            width: ListView.view.rowWidth
            height: 72

            TapArea { anchors.fill: parent; onClicked: page.presenter.join(row.key) }

            // The room's map, its level's plan seen from above.
            Rectangle {
                id: mapPlan
                anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 8 }
                width: 72
                height: parent.height - 16
                radius: 8
                color: "#3a4450"
                clip: true
                ZorvLevelPlan {
                    objectName: "mapPlan"
                    anchors { fill: parent; margins: 1 }
                    crop: false
                    pixelScale: Stage.pixelScale
                    folder: page.presenter.contentFolder
                    scene: row.scene
                }
            }

            Label {
                objectName: "name"
                anchors { top: parent.top; right: parent.right; left: parent.left; margins: 12; leftMargin: 132 }
                text: row.name
                size: Theme.title
                bold: true
            }
            Label {
                anchors { bottom: parent.bottom; right: parent.right; left: parent.left; margins: 12; leftMargin: 132 }
                text: row.map + " · " + row.mode + " · " + row.goal
                elide: Text.ElideRight
                color: Theme.muted
            }
            Label {
                objectName: "players"
                anchors { verticalCenter: parent.verticalCenter; left: mapPlan.right; leftMargin: 12 }
                text: row.full ? "پر" : row.players
                digits: true
                color: row.full ? Theme.danger : Theme.turquoise
                bold: true
            }
        }
    }

    overlays: [
        BackLayer {
            anchors.fill: parent
            visible: page.presenter.regionsOpen
            onDismissed: page.presenter.toggleRegions()

            Rectangle {
                anchors.fill: parent
                color: Theme.scrim
                TapArea { anchors.fill: parent; onClicked: page.presenter.toggleRegions() }
            }
            Item {
                anchors { top: parent.top; left: parent.left; topMargin: 64 + Theme.gap; leftMargin: Theme.margin }
                width: Math.min(300, parent.width - 2 * Theme.margin)
                height: 70 + 50 * (page.presenter.regions ? Math.max(1, page.presenter.regions.regions.length) : 1)

                ScreenView { screen: page.presenter.regions }
            }
        },
        ScreenView { screen: page.presenter.chat },
        BackLayer {
            objectName: "enterPasswordUI"
            anchors.fill: parent
            visible: page.presenter.passwordRoom !== ""
            onDismissed: page.presenter.closePassword()

            Rectangle {
                anchors.fill: parent
                color: Theme.scrim
                TapArea { anchors.fill: parent; onClicked: page.presenter.closePassword() }
            }
            Plate {
                anchors { centerIn: parent }
                width: parent.width - 2 * Theme.margin
                height: 190
                colors: [Theme.card, Theme.sunken]
                Column {
                    anchors { fill: parent; margins: Theme.margin }
                    spacing: Theme.gap
                    Label { text: page.presenter.passwordRoom; bold: true; size: Theme.title }
                    TextField { id: passwordField; objectName: "passwordField"; width: parent.width; placeholder: "رمز اتاق" }
                    Label { objectName: "passwordLogText"; text: page.presenter.passwordLogText; color: Theme.danger; visible: text !== "" }
                    Button {
                        objectName: "passwordJoin"
                        width: parent.width
                        text: "ورود"
                        onClicked: page.presenter.EnterPassword(passwordField.text)
                    }
                }
            }
        },
        // A guest names himself before he plays; the window stays until a name is taken.
        Item {
            objectName: "playerName"
            anchors.fill: parent
            visible: page.presenter.nameWanted && page.presenter.popup === ""

            Rectangle {
                anchors.fill: parent
                color: Theme.scrim
                TapArea { anchors.fill: parent }
            }
            Plate {
                anchors.centerIn: parent
                width: Math.min(340, parent.width - 2 * Theme.margin)
                height: nameColumn.implicitHeight + 2 * Theme.margin
                colors: [Theme.raised, Theme.card]
                RevealWhenShown {}
                Column {
                    id: nameColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
                    spacing: Theme.gap
                    Label { text: "نام بازیکن"; bold: true; size: Theme.title }
                    Label { width: parent.width; text: "بدون حساب تیراندازی بازی می‌کنید؛ با چه نامی بازی کنید؟"; wrap: true; color: Theme.muted }
                    TextField {
                        id: nameField
                        objectName: "nameField"
                        width: parent.width
                        text: page.presenter.typedName
                        placeholder: "نام شما"
                        maximumLength: 16
                        onEdited: text => page.presenter.setTypedName(text)
                        onAccepted: page.presenter.EnterName(text)
                    }
                    Button {
                        objectName: "nameEnter"
                        width: parent.width
                        text: "ادامه"
                        onClicked: page.presenter.EnterName(nameField.text)
                    }
                }
            }
        },
        // Why the player came back from his room: the room's kick, his ping or his standing idle.
        BackLayer {
            objectName: "kickPopup"
            anchors.fill: parent
            visible: page.presenter.popup !== ""
            onDismissed: page.presenter.closePopup()

            Rectangle {
                anchors.fill: parent
                color: Theme.scrim
                TapArea { anchors.fill: parent; onClicked: page.presenter.closePopup() }
            }
            Plate {
                anchors.centerIn: parent
                width: Math.min(320, parent.width - 2 * Theme.margin)
                height: popupColumn.implicitHeight + 2 * Theme.margin
                colors: [Theme.raised, Theme.card]
                Column {
                    id: popupColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
                    spacing: Theme.gap
                    Icon { anchors.horizontalCenter: parent.horizontalCenter; name: page.presenter.popup === "ping kick" ? "speedometer" : page.presenter.popup === "afk kick" ? "sleep" : "account-remove"; color: Theme.danger; size: 40 }
                    Label { objectName: "popupText"; width: parent.width; text: page.presenter.popupText; wrap: true; centered: true; bold: true }
                    Button {
                        objectName: "popupClose"
                        width: parent.width
                        text: "باشه"
                        onClicked: page.presenter.closePopup()
                    }
                }
            }
        },
        // The cover while a room's join is on its way: the lobby waits under it, out of reach.
        Item {
            objectName: "emptyLoading"
            z: 6
            anchors.fill: parent
            visible: page.presenter.emptyLoading

            Rectangle {
                anchors.fill: parent
                color: Theme.scrim
                TapArea { anchors.fill: parent }
            }
            Plate {
                anchors.centerIn: parent
                width: 220
                height: loadingColumn.implicitHeight + 2 * Theme.margin
                colors: [Theme.raised, Theme.card]
                RevealWhenShown {}
                Column {
                    id: loadingColumn
                    anchors.centerIn: parent
                    spacing: Theme.gap
                    Spinner { anchors.horizontalCenter: parent.horizontalCenter }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "در حال ورود به اتاق…"; bold: true }
                }
            }
        },
        // The lobby's message to the player, over everything.
        BackLayer {
            objectName: "messageWindow"
            z: 6
            anchors.fill: parent
            visible: page.presenter.messageText !== ""
            onDismissed: page.presenter.closeMessage()

            Rectangle {
                anchors.fill: parent
                color: Theme.scrim
                TapArea { anchors.fill: parent; onClicked: page.presenter.closeMessage() }
            }
            Plate {
                anchors.centerIn: parent
                width: Math.min(320, parent.width - 2 * Theme.margin)
                height: messageColumn.implicitHeight + 2 * Theme.margin
                colors: [Theme.raised, Theme.card]
                Column {
                    id: messageColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
                    spacing: Theme.gap
                    Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "information-outline"; color: Theme.turquoise; size: 40 }
                    Label { objectName: "messageText"; width: parent.width; text: page.presenter.messageText; wrap: true; centered: true; bold: true }
                    Button {
                        objectName: "messageClose"
                        width: parent.width
                        text: "باشه"
                        onClicked: page.presenter.closeMessage()
                    }
                }
            }
        },
        // A question to the player: yes goes on, no leaves things as they are.
        BackLayer {
            objectName: "confirmationWindow"
            anchors.fill: parent
            // Over the lobby's windows too: a purchase of the emblems or the customiser asks here.
            z: 10
            visible: page.presenter.confirmationText !== ""
            onDismissed: page.presenter.answerConfirmation(false)

            Rectangle {
                anchors.fill: parent
                color: Theme.scrim
                TapArea { anchors.fill: parent }
            }
            Plate {
                anchors.centerIn: parent
                width: Math.min(320, parent.width - 2 * Theme.margin)
                height: confirmColumn.implicitHeight + 2 * Theme.margin
                colors: [Theme.raised, Theme.card]
                Column {
                    id: confirmColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
                    spacing: Theme.gap
                    Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "help-circle-outline"; color: Theme.gold; size: 40 }
                    Label { objectName: "confirmationText"; width: parent.width; text: page.presenter.confirmationText; wrap: true; centered: true; bold: true }
                    Row {
                        width: parent.width
                        spacing: Theme.gap
                        Button {
                            objectName: "yes"
                            width: (parent.width - Theme.gap) / 2
                            visible: page.presenter.confirmationCanAccept
                            text: page.presenter.acceptText
                            onClicked: page.presenter.answerConfirmation(true)
                        }
                        Button {
                            objectName: "no"
                            width: page.presenter.confirmationCanAccept ? (parent.width - Theme.gap) / 2 : parent.width
                            kind: Button.Secondary
                            text: page.presenter.cancelText
                            onClicked: page.presenter.answerConfirmation(false)
                        }
                    }
                }
            }
        },
        // The lobby's quick match at work.
        Item {
            objectName: "SeekingMatchUI"
            z: 6
            anchors.fill: parent
            visible: page.presenter.seekingMatch
            Rectangle {
                anchors.fill: parent
                color: Theme.scrim
                TapArea { anchors.fill: parent }
            }
            Plate {
                anchors.centerIn: parent
                width: Math.min(280, parent.width - 2 * Theme.margin)
                height: 120
                colors: [Theme.raised, Theme.card]
                RevealWhenShown {}
                Column {
                    anchors.centerIn: parent
                    spacing: Theme.gap
                    Spinner { anchors.horizontalCenter: parent.horizontalCenter }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "در جست‌وجوی مسابقه…"; bold: true }
                }
            }
        },
        WindowView { screen: page.presenter.matchmaking },
        WindowView { id: roomFormView; screen: page.presenter.roomForm },
        WindowView { screen: page.presenter.loadouts },
        WindowView { screen: page.presenter.customizer },
        WindowView { screen: page.presenter.emblems },
        WindowView { screen: page.presenter.operators },
        WindowView { id: waitingRoomView; screen: page.presenter.waitingRoom },
        SettingsScreen {
            anchors.fill: parent
            stage: page.presenter.stage
            visible: page.presenter.stage !== null && model.open === true
        },
        KillStreakLoadout {
            objectName: "killStreakLoadout"
            anchors.fill: parent
            stage: page.presenter.stage
            visible: page.presenter.stage !== null && page.presenter.stage.menus.loadoutOpen
        },
        // The black cover of the offline level's load and of a room's flow: it fades in over the lobby and its
        // windows, and out when the lobby or the room is shown; the spinner of a join and the lobby's words stay over it.
        Rectangle {
            objectName: "localLevelCover"
            anchors.fill: parent
            z: 5
            color: "black"
            opacity: page.presenter.blackCoverAlpha
            visible: opacity > 0
            TapArea { anchors.fill: parent; enabled: page.presenter.blackCoverHolds }
            // A room being made turns under the cover; a join has its own words.
            Spinner {
                objectName: "roomCoverSpinner"
                anchors.centerIn: parent
                visible: page.presenter.blackCoverHolds && !page.presenter.blackCover && !page.presenter.emptyLoading
            }
        },
        // The lobby's loading cover while it starts and reaches its server: it fades out as the lobby is ready.
        Item {
            id: loadingCover
            objectName: "loadingCover"
            anchors.fill: parent
            visible: page.presenter.coverShown && opacity > 0
            opacity: page.presenter.coverAlpha

            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0.05, 0.07, 0.11, 1) }
                    GradientStop { position: 1; color: Qt.rgba(0.02, 0.03, 0.05, 1) }
                }
                TapArea { anchors.fill: parent }
            }
            Column {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -Theme.touch
                width: parent.width - 2 * Theme.margin
                spacing: Theme.gap
                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "crosshairs-gps"; color: Theme.turquoise; size: 64 }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "لابی تیراندازی"; size: 22; bold: true; color: "white" }
                Spinner { anchors.horizontalCenter: parent.horizontalCenter }
            }
            // The strip along the bottom with what the lobby does.
            Rectangle {
                objectName: "coverStrip"
                width: parent.width
                height: coverText.implicitHeight + 2 * Theme.margin
                y: page.presenter.coverBottom ? parent.height - height : parent.height
                // It stands as the cover shows, and slides away as the cover goes.
                Behavior on y { enabled: !page.presenter.coverBottom; NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
                color: Qt.rgba(0, 0, 0, 0.55)
                Rectangle { width: parent.width; height: 2; color: Theme.turquoise }
                Label {
                    id: coverText
                    objectName: "coverText"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.margin }
                    text: page.presenter.coverText
                    centered: true
                    bold: true
                    wrap: true
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
            }
        },
        // The fade of a window change: the lobby goes dark and comes back with the new window.
        Rectangle {
            objectName: "blackScreenFader"
            anchors.fill: parent
            color: Theme.ground
            opacity: 1 - page.presenter.fadeAlpha
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            TapArea { anchors.fill: parent }
        }
    ]
}
