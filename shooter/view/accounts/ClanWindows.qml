// The clan screens on the game's dark ground: the clan home (search, top clans and the clan card), the creation, the
// invitations received, and the player's clan with its members, requests, invitation and settings.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Rectangle {
    id: root

    required property ZorvClanScreens presenter
    readonly property var clan: presenter.clan
    readonly property var card: presenter.card
    // The question that a step asks before it is sent, and the step.
    property string question
    property var onYes: null

    function ask(text, step) {
        question = text
        onYes = step
    }

    objectName: "clanScreens"
    anchors.fill: parent
    color: "#070d1a"
    // The game's own screens read left to right.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    component Caption: Text { color: Theme.muted; font { pixelSize: 11; bold: true; letterSpacing: 1 } }
    component Line: Text { color: Theme.text; textFormat: Text.StyledText; wrapMode: Text.Wrap; font.pixelSize: 14 }
    component Swatches: Row {
        id: swatches
        property int selected: 0
        spacing: 8
        Repeater {
            model: root.presenter.tagColors
            delegate: Rectangle {
                required property string modelData
                required property int index
                objectName: "colour" + index
                width: 30
                height: 30
                radius: 15
                color: modelData
                border { width: swatches.selected === index ? 3 : 1; color: swatches.selected === index ? Theme.gold : Theme.line }
                TapArea { anchors.fill: parent; onClicked: swatches.selected = index }
            }
        }
    }
    component Choice: Row {
        id: choice
        property bool value
        property string yes
        property string no
        spacing: 6
        Button { compact: true; kind: choice.value ? Button.Primary : Button.Secondary; text: choice.yes; onClicked: choice.value = true }
        Button { compact: true; kind: choice.value ? Button.Secondary : Button.Primary; text: choice.no; onClicked: choice.value = false }
    }

    IconButton {
        objectName: "closeButton"
        anchors { top: parent.top; left: parent.left; margins: 8 }
        icon: "arrow-left"
        onClicked: root.presenter.page === 1 || root.presenter.page === 2 ? root.presenter.openView(0) : root.presenter.Hide()
    }
    Text {
        anchors { top: parent.top; topMargin: 18; horizontalCenter: parent.horizontalCenter }
        text: ["CLANS", "CREATE A CLAN", "INVITATIONS", "MY CLAN"][root.presenter.page]
        color: Theme.gold
        font { pixelSize: 18; bold: true; letterSpacing: 3 }
    }
    Spinner { anchors { top: parent.top; right: parent.right; margins: 16 } visible: root.presenter.busy }
    Text {
        id: clanLog
        objectName: "clanLog"
        anchors { bottom: parent.bottom; bottomMargin: 10; horizontalCenter: parent.horizontalCenter }
        // Said at the page's foot, which a sideways window brings into view.
        onTextChanged: if (clanLog.text !== "") Stage.revealAsked(clanLog, "bottom")
        width: parent.width - 28
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        text: root.presenter.log
        color: Theme.goldLight
        font { pixelSize: 14; bold: true }
    }

    // 0: the clan home: the search, the card of the clan found, the top clans.
    Flickable {
        anchors { fill: parent; topMargin: 56; bottomMargin: 40; leftMargin: 14; rightMargin: 14 }
        visible: root.presenter.page === 0
        contentHeight: homeColumn.height
        clip: true
        Column {
            id: homeColumn
            width: parent.width
            spacing: 10
            Row {
                spacing: 8
                width: parent.width
                TextField { id: searchInput; objectName: "searchInput"; width: parent.width - searchButton.width - 8; placeholder: "Clan name"; icon: "magnify"; onAccepted: searchButton.clicked(null) }
                Button { id: searchButton; objectName: "searchButton"; compact: true; text: "Search"; onClicked: root.presenter.search(searchInput.text) }
            }
            Flow {
                width: parent.width
                spacing: 8
                Button { objectName: "toCreate"; compact: true; kind: Button.Secondary; icon: "plus"; text: "Create a clan"; onClicked: root.presenter.openView(1) }
                Button { objectName: "toInvitations"; compact: true; kind: Button.Secondary; icon: "email"; text: "Invitations (" + root.presenter.invitations.length + ")"; onClicked: root.presenter.openView(2) }
            }
            // The clan card.
            Plate {
                objectName: "clanCard"
                visible: !!root.card.name
                width: parent.width
                height: cardColumn.height + 28
                colors: [Theme.raised, Theme.card]
                borderColor: Theme.gold
                thickness: 1
                Column {
                    id: cardColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14 }
                    spacing: 8
                    Row {
                        spacing: 8
                        Text { objectName: "cardTag"; text: "[" + (root.card.tag || "") + "]"; color: root.card.color || "white"; font { pixelSize: 22; bold: true } }
                        Text { objectName: "cardName"; text: root.card.name || ""; color: Theme.text; font { pixelSize: 22; bold: true } }
                    }
                    Text { objectName: "cardStatus"; text: root.card.status || ""; color: Theme.turquoise; font { pixelSize: 12; bold: true; letterSpacing: 1 } }
                    Line { width: parent.width; text: "<b>SCORE:</b> " + (root.card.score || "") + "    <b>MEMBERS:</b> " + (root.card.members || "") }
                    Line { width: parent.width; text: "<b>DATE:</b> " + (root.card.date || "") }
                    Line { width: parent.width; text: root.card.description || ""; color: Theme.muted }
                    Row {
                        spacing: 8
                        Button { objectName: "joinButton"; visible: !!root.card.canJoin; compact: true; text: "Join"; onClicked: root.presenter.join() }
                        Button { objectName: "requestButton"; visible: !!root.card.canRequest; compact: true; text: "Ask to join"; onClicked: root.presenter.requestJoin() }
                        Button { objectName: "cardAccept"; visible: !!root.card.invited; compact: true; text: "Accept"; onClicked: root.presenter.acceptInvitation(root.card.id) }
                        Button { objectName: "cardDeny"; visible: !!root.card.invited; compact: true; kind: Button.Secondary; text: "Decline"; onClicked: root.presenter.denyInvitation(root.card.id) }
                    }
                }
            }
            Caption { text: "TOP CLANS" }
            Repeater {
                model: root.presenter.topClans
                delegate: Plate {
                    required property var modelData
                    required property int index
                    objectName: "topClan" + index
                    width: homeColumn.width
                    height: 50
                    colors: [Theme.raised, Theme.card]
                    Row {
                        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        spacing: 10
                        Text { text: (index + 1); color: Theme.gold; font { pixelSize: 16; bold: true } width: 20 }
                        Text { text: "[" + modelData.tag + "]"; color: modelData.color; font { pixelSize: 15; bold: true } }
                        Text { text: modelData.name; color: Theme.text; font { pixelSize: 15; bold: true } }
                    }
                    Column {
                        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        Text { anchors.right: parent.right; text: modelData.score; color: Theme.gold; font { pixelSize: 14; bold: true } }
                        Text { anchors.right: parent.right; text: modelData.members; color: Theme.muted; font.pixelSize: 10 }
                    }
                    TapArea { anchors.fill: parent; onClicked: root.presenter.showClan(index) }
                }
            }
            Text { visible: root.presenter.topClans.length === 0; text: "No clan yet. Be the first!"; color: Theme.muted; font.pixelSize: 14 }
        }
    }

    // 1: the creation.
    Column {
        anchors { top: parent.top; topMargin: 60; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 28, 460)
        visible: root.presenter.page === 1
        spacing: 10
        TextField { id: createName; objectName: "createName"; width: parent.width; placeholder: "Clan name"; icon: "shield"; maximumLength: root.presenter.nameLimit }
        Row {
            spacing: 8
            width: parent.width
            TextField { id: createTag; objectName: "createTag"; width: 140; placeholder: "Tag"; icon: "tag"; maximumLength: root.presenter.tagLimit }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "[" + createTag.text + "]"; color: root.presenter.tagColors[createColour.selected] || "white"; font { pixelSize: 20; bold: true } }
            Caption { anchors.verticalCenter: parent.verticalCenter; text: createTag.text.length + " / " + root.presenter.tagLimit }
        }
        TextField { id: createDescription; objectName: "createDescription"; width: parent.width; placeholder: "Description"; icon: "note-text" }
        Caption { text: "TAG COLOUR" }
        Swatches { id: createColour }
        Choice { id: createPublic; value: false; yes: "Public"; no: "Private" }
        Choice { id: createInvites; value: false; yes: "All invite"; no: "Only leaders invite" }
        Button {
            objectName: "createButton"
            width: parent.width
            text: "Create for " + root.presenter.price
            busy: root.presenter.busy
            // The fields are checked first; then, a purchase, its price is asked.
            onClicked: root.presenter.IntentCreation(createName.text, createTag.text, createDescription.text)
        }
        Connections {
            target: root.presenter
            function onCreationAsked(question) {
                root.ask(question, () => root.presenter.create(createName.text, createTag.text, createDescription.text, createColour.selected, createPublic.value, createInvites.value))
            }
            function onClanCreated() {
                createName.text = ""
                createDescription.text = ""
            }
        }
    }

    // 2: the invitations received.
    Column {
        anchors { top: parent.top; topMargin: 60; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 28, 560)
        visible: root.presenter.page === 2
        spacing: 8
        Repeater {
            model: root.presenter.invitations
            delegate: Plate {
                required property var modelData
                required property int index
                objectName: "invitation" + index
                width: parent.width
                height: 52
                colors: [Theme.raised, Theme.card]
                Column {
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    Text { text: modelData.name; color: Theme.text; font { pixelSize: 15; bold: true } }
                    Text { text: "SCORE: <b>" + modelData.score + "</b>"; textFormat: Text.StyledText; color: Theme.muted; font.pixelSize: 12 }
                }
                Row {
                    anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    Button { objectName: "accept"; compact: true; text: "Accept"; onClicked: root.presenter.acceptInvitation(modelData.id) }
                    Button { compact: true; kind: Button.Secondary; text: "Decline"; onClicked: root.presenter.denyInvitation(modelData.id) }
                }
            }
        }
        Text { visible: root.presenter.invitations.length === 0; text: "No clan has invited you yet."; color: Theme.muted; font.pixelSize: 14 }
    }

    // 3: the player's clan: its details, then members, requests, invitation and settings.
    Flickable {
        anchors { fill: parent; topMargin: 56; bottomMargin: 40; leftMargin: 14; rightMargin: 14 }
        visible: root.presenter.page === 3 && !!root.clan.name
        contentHeight: clanColumn.height
        clip: true
        Column {
            id: clanColumn
            width: parent.width
            spacing: 10
            Plate {
                width: parent.width
                height: info.height + 24
                colors: [Theme.raised, Theme.card]
                Column {
                    id: info
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
                    spacing: 5
                    Line { objectName: "clanNameLine"; width: parent.width; text: "<b>NAME:</b> " + root.clan.name + " [<font color=\"" + root.clan.color + "\">" + root.clan.tag + "</font>]"; font.pixelSize: 17 }
                    Grid {
                        width: parent.width
                        columns: 2
                        columnSpacing: 12
                        rowSpacing: 5
                        Line { width: (info.width - 12) / 2; text: "<b>LEADER:</b> " + root.clan.leader }
                        Line { width: (info.width - 12) / 2; text: "<b>SCORE:</b> " + root.clan.score }
                        Line { objectName: "clanMembersLine"; width: (info.width - 12) / 2; text: "<b>MEMBERS:</b> " + root.clan.members }
                        Line { width: (info.width - 12) / 2; text: "<b>DATE:</b> " + root.clan.date }
                        Line { width: (info.width - 12) / 2; text: "<b>STATE:</b> " + root.clan.state }
                        Line { width: (info.width - 12) / 2; text: "<b>YOUR ROLE:</b> " + root.clan.role }
                    }
                    Line { width: parent.width; text: "<b>INVITATIONS:</b> " + root.clan.invitations }
                    Line { width: parent.width; text: "<b>LAST MEMBERS:</b> " + root.clan.lastMember }
                    Line { width: parent.width; text: root.clan.description; color: Theme.muted; font.pixelSize: 13 }
                    Button { objectName: "leaveButton"; compact: true; kind: Button.Ghost; text: "Leave the clan"; onClicked: root.ask("ARE YOU SURE THAT WANT TO <b>LEAVE</b> THE CLAN?", () => root.presenter.leave()) }
                }
            }
            Flow {
                width: parent.width
                spacing: 6
                Repeater {
                    model: ["MEMBERS", "REQUESTS", "INVITE", "SETTINGS"]
                    delegate: Button {
                        required property string modelData
                        required property int index
                        objectName: "section" + index
                        // A plain member has the members alone: requests are answered by officers, invitations
                        // sent by whom the clan lets invite, the settings changed by the leader.
                        visible: [true, root.clan.canAnswer === true, root.clan.canInvite === true, root.clan.canEdit === true][index]
                        compact: true
                        kind: root.presenter.section === index ? Button.Primary : Button.Secondary
                        text: modelData
                        onClicked: root.presenter.openSection(index)
                    }
                }
            }
            // Members, best first as the server lists them.
            Column {
                width: parent.width
                spacing: 6
                visible: root.presenter.section === 0
                Repeater {
                    model: root.presenter.members
                    delegate: Plate {
                        required property var modelData
                        required property int index
                        objectName: "member" + index
                        width: parent.width
                        height: 44
                        // The player's own row is ringed in gold, so that its gold role and score still read.
                        colors: [Theme.raised, Theme.card]
                        borderColor: modelData.self ? Theme.gold : "transparent"
                        thickness: modelData.self ? 1.5 : 0
                        Row {
                            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                            spacing: 8
                            Text { text: modelData.name; color: Theme.text; font { pixelSize: 15; bold: true } }
                            Text { anchors.verticalCenter: parent.verticalCenter; text: "[" + modelData.role + "]"; color: modelData.roleColor; font { pixelSize: 11; bold: true } }
                            Text { anchors.verticalCenter: parent.verticalCenter; text: modelData.score; color: Theme.gold; font { pixelSize: 13; bold: true } }
                        }
                        Row {
                            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            spacing: 4
                            Button { objectName: "promote" + index; visible: modelData.promote; compact: true; kind: Button.Secondary; icon: "arrow-up"; text: modelData.transfer ? "Leader" : ""; onClicked: root.ask(modelData.transfer ? "Transfer Leadership to this member?" : "Ascend this member?", () => root.presenter.changeRole(modelData.id, modelData.transfer ? "transfer" : "promote")) }
                            Button { objectName: "demote" + index; visible: modelData.demote; compact: true; kind: Button.Secondary; icon: "arrow-down"; onClicked: root.ask("Descend this member?", () => root.presenter.changeRole(modelData.id, "demote")) }
                            Button { objectName: "kick" + index; visible: modelData.kick; compact: true; kind: Button.Danger; icon: "close"; onClicked: root.ask("Kick this member?", () => root.presenter.kick(modelData.id)) }
                        }
                    }
                }
            }
            // Join requests.
            Column {
                width: parent.width
                spacing: 6
                visible: root.presenter.section === 1
                Repeater {
                    model: root.presenter.requests
                    delegate: Plate {
                        required property var modelData
                        required property int index
                        objectName: "request" + index
                        width: parent.width
                        height: 44
                        colors: [Theme.raised, Theme.card]
                        Text { anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter } text: modelData.name; color: Theme.text; font { pixelSize: 15; bold: true } }
                        Row {
                            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            spacing: 4
                            visible: root.clan.canAnswer
                            Button { compact: true; text: "Accept"; onClicked: root.presenter.answerRequest(modelData.id, true) }
                            Button { compact: true; kind: Button.Secondary; text: "Deny"; onClicked: root.presenter.answerRequest(modelData.id, false) }
                        }
                    }
                }
                Text { visible: root.presenter.requests.length === 0; text: "Nobody has asked to join."; color: Theme.muted; font.pixelSize: 14 }
            }
            // Inviting a player by his nick.
            Column {
                width: parent.width
                spacing: 8
                visible: root.presenter.section === 2
                Text { visible: !root.clan.canInvite; text: "Only the clan's officers and leader invite."; color: Theme.muted; font.pixelSize: 14 }
                Row {
                    visible: root.clan.canInvite
                    spacing: 8
                    TextField { id: inviteNick; objectName: "inviteNick"; width: 240; placeholder: "Player's nick"; icon: "account" }
                    Button { objectName: "inviteButton"; compact: true; text: "Invite"; onClicked: root.presenter.invite(inviteNick.text) }
                }
            }
            // The clan's settings: the description, access and invitations, and the tag with its colour.
            Column {
                width: parent.width
                spacing: 8
                visible: root.presenter.section === 3
                onVisibleChanged: if (visible) {
                    settingsDescription.text = root.clan.description
                    settingsTag.text = root.clan.tag
                    settingsColour.selected = root.clan.colorId
                    settingsPublic.value = root.clan.isPublic
                    settingsInvites.value = root.clan.allCanInvite
                }
                TextField { id: settingsDescription; objectName: "settingsDescription"; width: parent.width; placeholder: "Description"; icon: "note-text" }
                Row {
                    spacing: 8
                    TextField { id: settingsTag; objectName: "settingsTag"; width: 140; placeholder: "Tag"; icon: "tag"; maximumLength: root.presenter.tagLimit }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: "[" + settingsTag.text + "]"; color: root.presenter.tagColors[settingsColour.selected] || "white"; font { pixelSize: 20; bold: true } }
                }
                Swatches { id: settingsColour }
                Choice { id: settingsPublic; yes: "Public"; no: "Private" }
                Choice { id: settingsInvites; yes: "All invite"; no: "Only leaders invite" }
                Button { objectName: "saveSettings"; compact: true; text: "Save"; onClicked: root.presenter.saveSettings(settingsDescription.text, settingsPublic.value, settingsInvites.value, settingsColour.selected, settingsTag.text) }
            }
        }
    }

    // The confirmation, over everything.
    Rectangle {
        objectName: "confirmation"
        anchors.fill: parent
        visible: root.question !== ""
        color: "#cc070d1a"
        TapArea { anchors.fill: parent }
        Plate {
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 360)
            height: confirmColumn.height + 36
            RevealWhenShown {}
            colors: [Theme.raised, Theme.card]
            borderColor: Theme.gold
            thickness: 1
            Column {
                id: confirmColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 18 }
                spacing: 16
                Text { objectName: "questionText"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; textFormat: Text.StyledText; text: root.question; color: Theme.text; font { pixelSize: 16; bold: true } }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 10
                    Button { objectName: "confirmYes"; compact: true; text: "Yes"; onClicked: { const step = root.onYes; root.question = ""; root.onYes = null; if (step) step() } }
                    Button { objectName: "confirmNo"; compact: true; kind: Button.Secondary; text: "No"; onClicked: { root.question = ""; root.onYes = null } }
                }
            }
        }
    }
}
