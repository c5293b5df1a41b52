// The shooter's way in: one account window at a time on the game's dark ground, with the loading cover, the
// messages and the ban screen over it. Tab and Shift+Tab walk a window's controls, the arrows move once each half
// second, Space or Enter presses the selected button.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Rectangle {
    id: root

    required property ZorvAccountScreens presenter
    readonly property int window: presenter.window

    objectName: "accountScreens"
    anchors.fill: parent
    color: "#070d1a"
    focus: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    // The control that the presenter's walk has selected takes the keyboard.
    function controlNamed(name) {
        return find(pages, name)
    }
    function find(item, name) {
        if (item.objectName === name && item.visible) return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found) return found
        }
        return null
    }
    // Only while the windows are shown, only when the keys moved the selection or a window opened, and never from a
    // field elsewhere in the app: a page over these windows keeps its keyboard.
    function focusSelected() {
        const focused = root.Window.window ? root.Window.window.activeFocusItem : null
        if (!root.visible || (focused && focused.cursorVisible !== undefined && !root.inside(focused))) return
        const control = controlNamed(presenter.selected)
        if (control && control.input) control.input.forceActiveFocus()
        else root.forceActiveFocus()
    }
    function inside(item) {
        for (; item; item = item.parent) {
            if (item === root) return true
        }
        return false
    }
    // Each window opens with empty fields and masked passwords; the sign-in keeps the login name.
    function clearFields(window) {
        const fields = [signInPassword, signUpUser, signUpNick, signUpEmail, signUpPassword, signUpRepeat, resendEmail,
                        currentPassword, newPassword, repeatPassword, resetKey, resetPassword, resetRepeat,
                        nickInput, deletionInput, nickPassword, newNick, ticketTitle, ticketText]
        for (const field of fields) field.text = ""
        if (window !== 7) { resetUser.text = ""; resetEmail.text = "" }
    }
    Connections {
        target: root.presenter
        function onSelectionMoved() { root.focusSelected() }
        function onWindowOpened(window) {
            panelAnim.restart()
            root.clearFields(window)
            root.focusSelected()
        }
        function onPressed(name) {
            const control = root.controlNamed(name)
            if (control && control.enabled) control.clicked(null)
        }
    }
    // A field the player clicks into is the selected control from then on.
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const focused = root.Window.window ? root.Window.window.activeFocusItem : null
            if (!root.visible || !root.inside(focused)) return
            for (let item = focused; item && item !== root; item = item.parent) {
                if (item.objectName !== "" && item.input !== undefined) {
                    root.presenter.select(item.objectName)
                    return
                }
            }
        }
    }
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            presenter.tab(event.key === Qt.Key_Backtab || (event.modifiers & Qt.ShiftModifier))
            event.accepted = true
        } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            presenter.arrow(event.key === Qt.Key_Up ? 1 : -1, false)
            event.accepted = true
        } else if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            presenter.submitKey()
            event.accepted = true
        }
    }

    // A faint grid behind the card, as on the match's screens.
    Grid {
        anchors.fill: parent
        columns: Math.ceil(width / 40)
        opacity: 0.06
        Repeater {
            model: Math.ceil(root.width / 40) * Math.ceil(root.height / 40)
            Rectangle { width: 40; height: 40; color: "transparent"; border.color: "#8fb4ff"; border.width: 0.5 }
        }
    }

    IconButton {
        objectName: "closeButton"
        anchors { top: parent.top; left: parent.left; margins: 8 }
        icon: "arrow-left"
        onClicked: root.presenter.Hide()
    }

    Column {
        id: header
        objectName: "zv_HeaderUI"
        // Higher on a short screen, so that the message line under the card stays in sight.
        anchors {
            top: parent.top
            topMargin: Math.max(8, Math.min(36, root.height - header.height - card.anchors.topMargin - card.height - 54))
            horizontalCenter: parent.horizontalCenter
        }
        spacing: 2
        Text {
            objectName: "gameTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "ZORV"
            color: Theme.gold
            font { pixelSize: 34; bold: true; letterSpacing: 8 }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: ["SIGN IN", "SIGN UP", "ACCOUNT NOT VERIFIED", "ACCOUNT", "REGISTERED", "CHANGE PASSWORD",
                   "RESET PASSWORD", "RESET PASSWORD", "CHOOSE YOUR NICK", "SIGN-IN LOCKED", "DELETE ACCOUNT",
                   "RANKING", "CHANGE NICK", "SUPPORT", "FRIENDS"][root.window] || ""
            color: Theme.muted
            font { pixelSize: 13; bold: true; letterSpacing: 3 }
        }
    }

    Plate {
        id: card
        anchors { top: header.bottom; topMargin: 22; horizontalCenter: parent.horizontalCenter }
        // The friends' window widens when expanded.
        width: Math.min(root.width - 32, root.window === 14 && root.presenter.isExpand ? 600 : 420)
        height: shownPageHeight() + 40
        Behavior on width { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        // Each window comes in with a short fade.
        NumberAnimation on opacity { id: panelAnim; objectName: "PanelAnim"; from: 0.2; to: 1; duration: 180; easing.type: Easing.OutQuad; running: false }

        function shownPageHeight() {
            for (let i = 0; i < pages.children.length; ++i) {
                if (pages.children[i].visible) return pages.children[i].height
            }
            return 0
        }
        colors: [Theme.card, Theme.sunken]
        borderColor: Theme.line
        thickness: 1

        Item {
            id: pages
            anchors { fill: parent; margins: 20 }

            // 0: sign-in with an own account.
            Column {
                width: parent.width
                spacing: 12
                visible: root.window === 0
                objectName: "zv_SignIn"
                TextField { objectName: "signInUser"; id: signInUser; width: parent.width; placeholder: "Login name"; icon: "account"; text: root.presenter.rememberedUser }
                PasswordField { objectName: "signInPassword"; id: signInPassword; width: parent.width; placeholder: "Password"; onAccepted: signInButton.clicked(null) }
                Switch { objectName: "RememberToggle"; width: parent.width; text: "Remember me"; checked: root.presenter.remember; onToggled: (on) => root.presenter.setRemember(on) }
                Button { objectName: "signInButton"; id: signInButton; width: parent.width; text: "Sign In"; onClicked: root.presenter.signIn(signInUser.text, signInPassword.text) }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Button { objectName: "toSignUp"; kind: Button.Ghost; compact: true; text: "Create account"; onClicked: root.presenter.open(1) }
                    Button { objectName: "toReset"; kind: Button.Ghost; compact: true; text: "Forgot password?"; onClicked: root.presenter.open(6) }
                }
                Button { objectName: "appSignIn"; width: parent.width; kind: Button.Secondary; visible: root.presenter.appSignIn; text: "Sign in with Pelmix"; onClicked: root.presenter.signInWithApp() }
                Button { objectName: "GuestButton"; width: parent.width; kind: Button.Secondary; visible: root.presenter.guestShown; text: "Play as Guest"; onClicked: root.presenter.playAsGuest() }
            }

            // 1: sign-up.
            Column {
                width: parent.width
                spacing: 10
                visible: root.window === 1
                objectName: "zv_SignUp"
                TextField { objectName: "signUpUser"; id: signUpUser; width: parent.width; placeholder: "Login name"; icon: "account"; maximumLength: root.presenter.maxNickNameLenght; validator: RegularExpressionValidator { regularExpression: /[a-zA-Z0-9 ]*/ } }
                TextField { objectName: "signUpNick"; id: signUpNick; width: parent.width; placeholder: "Nick name"; icon: "star"; maximumLength: 16 }
                TextField { objectName: "signUpEmail"; id: signUpEmail; width: parent.width; visible: root.presenter.emailRequired; placeholder: "E-mail"; icon: "email" }
                PasswordField { objectName: "signUpPassword"; id: signUpPassword; width: parent.width; placeholder: "Password" }
                PasswordField { objectName: "signUpRepeat"; id: signUpRepeat; width: parent.width; placeholder: "Repeat password" }
                Button { objectName: "signUpButton"; width: parent.width; text: "Register"; onClicked: root.presenter.signUp(signUpUser.text, signUpNick.text, signUpPassword.text, signUpRepeat.text, signUpEmail.text) }
                Button { objectName: "toSignIn"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "I have an account"; onClicked: root.presenter.open(0) }
            }

            // 2: the address is not confirmed yet.
            Column {
                width: parent.width
                spacing: 12
                visible: root.window === 2
                objectName: "zv_NoVerifiedAccountWindow"
                Label { width: parent.width; wrap: true; text: "Your account is not active yet. Open the link in the e-mail we sent you, or have it sent again."; color: Theme.muted }
                TextField { objectName: "resendEmail"; id: resendEmail; width: parent.width; visible: root.presenter.resendFieldShown && root.presenter.resendWait === 0; placeholder: "E-mail"; icon: "email"; onAccepted: resendButton.clicked(null) }
                Button { objectName: "resendButton"; id: resendButton; width: parent.width; kind: Button.Secondary; visible: root.presenter.resendWait === 0; text: "Resend e-mail"; onClicked: root.presenter.resend(resendEmail.text) }
                Label { objectName: "resendWait"; width: parent.width; visible: root.presenter.resendWait > 0; centered: true; text: "You can ask for another e-mail in " + root.presenter.resendWait + " s."; color: Theme.muted }
                Button { objectName: "backButton"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Back"; onClicked: root.presenter.open(0) }
            }

            // 3: the account's summary.
            Column {
                width: parent.width
                spacing: 14
                visible: root.window === 3
                objectName: "zv_SuccedLoginWindow"
                Text { objectName: "summaryName"; width: parent.width; horizontalAlignment: Text.AlignHCenter; textFormat: Text.StyledText; text: root.presenter.userName; color: Theme.text; font { pixelSize: 22; bold: true } }
                Text { objectName: "ClanText"; width: parent.width; visible: root.presenter.clanName !== ""; horizontalAlignment: Text.AlignHCenter; textFormat: Text.PlainText; text: "Clan: " + root.presenter.clanName; color: Theme.turquoise; font { pixelSize: 15; bold: true } }
                Grid {
                    anchors.horizontalCenter: parent.horizontalCenter
                    columns: 3
                    spacing: 10
                    Repeater {
                        model: [["KILLS", root.presenter.kills], ["DEATHS", root.presenter.deaths], ["SCORE", root.presenter.score],
                                ["PLAY TIME", root.presenter.playTime]].concat(root.presenter.coinTiles)
                        delegate: Plate {
                            required property var modelData
                            objectName: "summary" + modelData[0]
                            width: (card.width - 60) / 3
                            height: 64
                            colors: [Theme.raised, Theme.card]
                            Column {
                                anchors.centerIn: parent
                                spacing: 2
                                Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData[1]; color: Theme.gold; font { pixelSize: 20; bold: true } }
                                Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData[0]; color: Theme.muted; font { pixelSize: 10; bold: true; letterSpacing: 1 } }
                            }
                        }
                    }
                }
                Button { objectName: "continueButton"; width: parent.width; text: "Continue"; onClicked: root.presenter.continueOn() }
                Grid {
                    id: summaryLinks
                    width: parent.width
                    columns: 2
                    spacing: 8
                    Button { objectName: "toShop"; width: (summaryLinks.width - 8) / 2; kind: Button.Secondary; compact: true; icon: "cart"; text: "Shop"; onClicked: root.presenter.openShop() }
                    Button { objectName: "toClans"; width: (summaryLinks.width - 8) / 2; kind: Button.Secondary; compact: true; icon: "shield"; text: "Clans"; onClicked: root.presenter.openClans() }
                    Button { objectName: "toRanking"; width: (summaryLinks.width - 8) / 2; kind: Button.Secondary; compact: true; icon: "trophy"; text: "Ranking"; onClicked: root.presenter.open(11) }
                    Button { objectName: "toFriends"; width: (summaryLinks.width - 8) / 2; kind: Button.Secondary; compact: true; icon: "account"; text: "Friends"; onClicked: root.presenter.open(14) }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Button { objectName: "ChangeNameButton"; visible: root.presenter.canChangeNick; kind: Button.Ghost; compact: true; text: "Change nick"; onClicked: root.presenter.open(12) }
                    Button { objectName: "toSupport"; kind: Button.Ghost; compact: true; text: "Support"; onClicked: root.presenter.open(13) }
                    Button { objectName: "toStaff"; visible: root.presenter.isStaff; kind: Button.Ghost; compact: true; text: "Administration"; onClicked: root.presenter.loadAdminPanel() }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Button { objectName: "ChangePassButton"; visible: root.presenter.ownAccount; kind: Button.Ghost; compact: true; text: "Change password"; onClicked: root.presenter.open(5) }
                    Button { objectName: "signOutButton"; kind: Button.Ghost; compact: true; text: "Sign out"; onClicked: { signInUser.text = ""; root.presenter.signOut() } }
                }
                Button { objectName: "toDeletion"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Delete account"; onClicked: root.presenter.open(10) }
            }

            // 4: registered.
            Column {
                width: parent.width
                spacing: 12
                visible: root.window === 4
                objectName: "zv_SucceedRegisterWindow"
                Label { width: parent.width; wrap: true; centered: true; text: root.presenter.emailRequired ? "Almost there: confirm your e-mail address with the link we sent, then sign in." : "All set, you can sign in now."; color: Theme.muted }
                Button { objectName: "backButton"; width: parent.width; text: "Sign In"; onClicked: root.presenter.open(0) }
            }

            // 5: a password change.
            Column {
                width: parent.width
                spacing: 10
                visible: root.window === 5
                objectName: "zv_ChangePassword"
                PasswordField { objectName: "currentPassword"; id: currentPassword; width: parent.width; placeholder: "Current password" }
                PasswordField { objectName: "newPassword"; id: newPassword; width: parent.width; placeholder: "New password" }
                PasswordField { objectName: "repeatPassword"; id: repeatPassword; width: parent.width; placeholder: "Repeat new password" }
                Button { objectName: "changeButton"; width: parent.width; text: "Change Password"; onClicked: root.presenter.changePassword(currentPassword.text, newPassword.text, repeatPassword.text) }
                Button { objectName: "toSummary"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Back"; onClicked: root.presenter.open(3) }
            }

            // 6: the reset's first step.
            Column {
                width: parent.width
                spacing: 12
                visible: root.window === 6
                objectName: "zv_ResetPassword"
                Label { width: parent.width; wrap: true; text: "We will mail a reset key to the address of your account."; color: Theme.muted }
                TextField { objectName: "resetUser"; id: resetUser; width: parent.width; placeholder: "Login name"; icon: "account" }
                TextField { objectName: "resetEmail"; id: resetEmail; width: parent.width; placeholder: "E-mail"; icon: "email" }
                Button { objectName: "resetSend"; width: parent.width; text: "Send Reset Key"; onClicked: root.presenter.requestReset(resetUser.text, resetEmail.text) }
                Button { objectName: "toSignIn"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Back"; onClicked: root.presenter.open(0) }
            }

            // 7: the reset's second step, with the mailed key.
            Column {
                width: parent.width
                spacing: 10
                visible: root.window === 7
                objectName: "zv_ResetPassword"
                TextField { objectName: "resetKey"; id: resetKey; width: parent.width; placeholder: "Reset key (LS-…)"; icon: "key" }
                PasswordField { objectName: "resetPassword"; id: resetPassword; width: parent.width; placeholder: "New password" }
                PasswordField { objectName: "resetRepeat"; id: resetRepeat; width: parent.width; placeholder: "Repeat new password" }
                Button { objectName: "resetButton"; width: parent.width; text: "Reset Password"; onClicked: root.presenter.reset(resetKey.text, resetPassword.text, resetRepeat.text) }
                Button { objectName: "toResetRequest"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Back"; onClicked: root.presenter.open(6) }
            }

            // 8: the nick of a first sign-in.
            Column {
                width: parent.width
                spacing: 12
                visible: root.window === 8
                objectName: "zv_NickNamePanel"
                Label { width: parent.width; wrap: true; text: "Pick the name other players will see: 3 to 16 letters, digits, _ or spaces."; color: Theme.muted }
                TextField { objectName: "nickInput"; id: nickInput; width: parent.width; placeholder: "Nick name"; icon: "star"; maximumLength: 16 }
                Button { objectName: "nickButton"; width: parent.width; text: "Set Nick Name"; onClicked: root.presenter.submitNick(nickInput.text) }
                // A player who has an account of the game, or would rather play as a guest, is not bound to make one.
                Button { objectName: "toSignIn"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Other ways to sign in"; onClicked: root.presenter.open(0) }
            }

            // 10: the deletion, confirmed by typing the game's name.
            Column {
                width: parent.width
                spacing: 12
                visible: root.window === 10
                objectName: "zv_AccountDelectionWindow"
                Label { width: parent.width; wrap: true; text: "This deletes your shooter account: its coins, items and statistics. Type ZORV to confirm."; color: Theme.muted }
                TextField { objectName: "deletionInput"; id: deletionInput; width: parent.width; placeholder: "ZORV"; icon: "alert" }
                Button { objectName: "deleteButton"; width: parent.width; kind: Button.Danger; text: "Delete Account"; onClicked: { root.presenter.deleteAccount(deletionInput.text); deletionInput.text = "" } }
                Button { objectName: "toSummary"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Back"; onClicked: root.presenter.open(3) }
            }

            // 11: the ranking.
            Column {
                width: parent.width
                spacing: 8
                visible: root.window === 11
                objectName: "zv_RankingPro"
                Row {
                    width: parent.width
                    Text { width: 36; text: "#"; color: Theme.muted; font { pixelSize: 11; bold: true } }
                    Text { width: parent.width - 36 - 3 * 58; text: "PLAYER"; color: Theme.muted; font { pixelSize: 11; bold: true } }
                    Repeater {
                        model: ["SCORE", "KILLS", "DEATHS"]
                        delegate: Text { required property string modelData; width: 58; horizontalAlignment: Text.AlignRight; text: modelData; color: Theme.muted; font { pixelSize: 11; bold: true } }
                    }
                }
                ListView {
                    objectName: "rankingList"
                    width: parent.width
                    height: Math.min(contentHeight, Math.max(120, root.height - 360))
                    clip: true
                    model: root.presenter.ranking
                    delegate: Row {
                        required property var modelData
                        objectName: "rank" + modelData.rank
                        width: ListView.view.width
                        height: 34
                        Text { width: 36; anchors.verticalCenter: parent.verticalCenter; text: modelData.rank; color: Theme.gold; font { pixelSize: 15; bold: true } }
                        Text { width: parent.width - 36 - 3 * 58; anchors.verticalCenter: parent.verticalCenter; elide: Text.ElideRight; textFormat: Text.StyledText; text: modelData.name; color: Theme.text; font.pixelSize: 15 }
                        Repeater {
                            model: [modelData.score, modelData.kills, modelData.deaths]
                            delegate: Text { required property var modelData; width: 58; anchors.verticalCenter: parent.verticalCenter; horizontalAlignment: Text.AlignRight; text: modelData; color: Theme.text; font.pixelSize: 14 }
                        }
                    }
                }
                Label { width: parent.width; visible: root.presenter.ranking.length === 0; centered: true; text: "No players ranked yet."; color: Theme.muted }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Button { objectName: "refreshRanking"; kind: Button.Secondary; compact: true; icon: "refresh"; text: "Refresh"; onClicked: root.presenter.refreshRanking() }
                    Button { objectName: "toSummary"; kind: Button.Ghost; compact: true; text: "Back"; onClicked: root.presenter.open(3) }
                }
            }

            // 12: a new nick.
            Column {
                width: parent.width
                spacing: 10
                visible: root.window === 12
                objectName: "ChangeNameWindow"
                Label { width: parent.width; wrap: true; text: "3 to 16 letters, digits, _ or spaces."; color: Theme.muted }
                PasswordField { objectName: "nickPassword"; id: nickPassword; width: parent.width; visible: root.presenter.nickNeedsPassword; placeholder: "Current password" }
                TextField { objectName: "newNick"; id: newNick; width: parent.width; placeholder: "New nick name"; icon: "star"; maximumLength: 16 }
                Button { objectName: "changeNickButton"; width: parent.width; text: "Change Nick"; onClicked: root.presenter.changeNick(nickPassword.text, newNick.text) }
                Button { objectName: "toSummary"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Back"; onClicked: root.presenter.open(3) }
            }

            // 13: the player's support ticket.
            Column {
                width: parent.width
                spacing: 10
                visible: root.window === 13
                Column {
                    width: parent.width
                    spacing: 10
                    visible: !root.presenter.ticketShown
                    TextField { objectName: "ticketTitle"; id: ticketTitle; width: parent.width; placeholder: "Title"; icon: "ticket"; maximumLength: 60 }
                    TextField { objectName: "ticketText"; id: ticketText; width: parent.width; placeholder: "What happened?"; icon: "note-text" }
                    Button { objectName: "submitTicket"; width: parent.width; enabled: root.presenter.ticketReady(ticketTitle.text, ticketText.text); text: "Submit"; onClicked: root.presenter.submitTicket(ticketTitle.text, ticketText.text) }
                }
                Column {
                    width: parent.width
                    spacing: 10
                    visible: root.presenter.ticketShown
                    Label { objectName: "ticketMessage"; width: parent.width; wrap: true; text: root.presenter.ticketMessage }
                    Plate {
                        width: parent.width
                        height: replyText.height + 24
                        colors: [Theme.raised, Theme.card]
                        Label { id: replyText; objectName: "ticketReply"; anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 } wrap: true; text: root.presenter.ticketReply; color: Theme.goldLight }
                    }
                    Button { objectName: "closeTicket"; width: parent.width; kind: Button.Secondary; enabled: root.presenter.ticketCanClose; text: "Close ticket"; onClicked: root.presenter.closeTicket() }
                }
                Button { objectName: "toSummary"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Back"; onClicked: root.presenter.open(3) }
            }

            // 14: the friends: a nick to add, and those there are.
            Column {
                width: parent.width
                spacing: 10
                visible: root.window === 14
                objectName: "zv_FriendListUI"
                Row {
                    spacing: 8
                    TextField { objectName: "friendName"; id: friendName; width: parent.parent.width - 90; placeholder: "Friend's nick"; icon: "account"; maximumLength: 16; onAccepted: { root.presenter.addFriend(text); text = "" } }
                    Button { objectName: "addFriend"; anchors.verticalCenter: parent.verticalCenter; compact: true; enabled: !root.presenter.friendBusy; icon: "plus"; text: "Add"; onClicked: { root.presenter.addFriend(friendName.text); friendName.text = "" } }
                }
                Item {
                    width: parent.width
                    height: 40
                    Label { objectName: "friendsCount"; anchors { left: parent.left; verticalCenter: parent.verticalCenter } text: "Friends online: " + root.presenter.friendsOnline; color: Theme.muted }
                    IconButton { objectName: "expandFriends"; anchors { right: parent.right; verticalCenter: parent.verticalCenter } icon: root.presenter.isExpand ? "arrow-compress" : "arrow-expand"; color: Theme.faint; onClicked: root.presenter.expand() }
                }
                Switch { objectName: "SortOnline"; width: parent.width; text: "Online first"; checked: root.presenter.onlineFirst; onToggled: (on) => root.presenter.sortOnline(on) }
                Repeater {
                    model: root.presenter.friends
                    delegate: Plate {
                        id: friendRow
                        required property var modelData
                        objectName: "friend:" + modelData.name
                        width: parent.width
                        height: root.presenter.isExpand ? 58 : 44
                        colors: [Theme.raised, Theme.card]
                        Column {
                            anchors { left: parent.left; leftMargin: 12; right: friendStatus.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            Text { width: parent.width; elide: Text.ElideRight; text: friendRow.modelData.name; textFormat: Text.PlainText; color: Theme.text; font { pixelSize: 15; bold: true } }
                            Text { objectName: "where"; width: parent.width; visible: root.presenter.isExpand; elide: Text.ElideRight; text: friendRow.modelData.where; textFormat: Text.PlainText; color: Theme.muted; font.pixelSize: 12 }
                        }
                        Text { id: friendStatus; objectName: "status"; anchors { right: joinFriend.visible ? joinFriend.left : removeFriend.left; rightMargin: 8; verticalCenter: parent.verticalCenter } text: friendRow.modelData.status; color: friendRow.modelData.online ? Theme.turquoise : Theme.muted; font { pixelSize: 13; bold: true } }
                        Button { id: joinFriend; objectName: "joinFriend"; visible: friendRow.modelData.room !== ""; anchors { right: removeFriend.left; rightMargin: 4; verticalCenter: parent.verticalCenter } kind: Button.Secondary; compact: true; text: "Join"; onClicked: root.presenter.joinFriend(friendRow.modelData.name) }
                        IconButton { id: removeFriend; objectName: "removeFriend"; anchors { right: parent.right; verticalCenter: parent.verticalCenter } icon: "delete"; color: Theme.danger; onClicked: root.presenter.removeFriend(friendRow.modelData.name) }
                    }
                }
                Label { width: parent.width; visible: root.presenter.friends.length === 0; centered: true; text: "No friends added yet."; color: Theme.muted }
                Button { objectName: "toSummary"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Back"; onClicked: root.presenter.open(3) }
            }

            // 9: locked after wrong passwords.
            Column {
                width: parent.width
                spacing: 12
                visible: root.window === 9
                objectName: "zv_LoginBlockScreen"
                Label { width: parent.width; wrap: true; centered: true; text: "Too many wrong passwords. You can try again when the time runs out."; color: Theme.muted }
                Text { objectName: "lockCount"; anchors.horizontalCenter: parent.horizontalCenter; text: root.presenter.lockText; color: Theme.gold; font { pixelSize: 34; bold: true; letterSpacing: 2 } }
                Button { objectName: "backButton"; width: parent.width; kind: Button.Secondary; enabled: root.presenter.lockDone; text: "Continue"; onClicked: root.presenter.endLock() }
            }
        }
    }

    Text {
        objectName: "logText"
        anchors { top: card.bottom; topMargin: 14; horizontalCenter: parent.horizontalCenter }
        width: card.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: root.presenter.logText
        color: Theme.goldLight
        font.pixelSize: 14
    }

    // Loading, messages and the ban screen stand over everything, in the part of the page that the window shows.
    Rectangle {
        objectName: "loading"
        anchors.fill: parent
        visible: root.presenter.loading && root.presenter.message < 0 && !root.presenter.banned
        color: "#fa070d1a"
        ShownBand { id: loadingBand }
        Column {
            anchors.centerIn: loadingBand
            spacing: 16
            Spinner { anchors.horizontalCenter: parent.horizontalCenter; size: 42; color: Theme.gold }
            Text { objectName: "loadingText"; anchors.horizontalCenter: parent.horizontalCenter; horizontalAlignment: Text.AlignHCenter; textFormat: Text.StyledText; text: root.presenter.loadingText; color: Theme.text; font.pixelSize: 16 }
        }
    }
    Rectangle {
        objectName: "message"
        anchors.fill: parent
        visible: root.presenter.message >= 0 && !root.presenter.banned
        color: "#f0070d1a"
        ShownBand { id: messageBand }
        Plate {
            anchors.centerIn: messageBand
            width: Math.min(root.width - 32, 380)
            height: messageColumn.height + 40
            colors: [Theme.card, Theme.sunken]
            borderColor: Theme.line
            thickness: 1
            Column {
                id: messageColumn
                anchors { top: parent.top; topMargin: 20; left: parent.left; right: parent.right; margins: 20 }
                spacing: 12
                Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: ["NO INTERNET", "OUTDATED VERSION", "NO CONNECTION"][root.presenter.message] || ""; color: Theme.danger; font { pixelSize: 18; bold: true; letterSpacing: 2 } }
                Label {
                    objectName: "messageText"
                    width: parent.width
                    wrap: true
                    centered: true
                    color: Theme.muted
                    text: ["Check your internet connection and try again.",
                           "This version of the game is outdated. Update the game to play.",
                           "The account server could not be reached."][root.presenter.message] || ""
                }
                Button { objectName: "retryButton"; width: parent.width; visible: root.presenter.canRetry; text: "Retry"; onClicked: root.presenter.retry() }
                Button { objectName: "guestFromMessage"; width: parent.width; kind: Button.Secondary; visible: root.presenter.guestShown; text: "Play as Guest"; onClicked: root.presenter.playAsGuest() }
            }
        }
    }
    Rectangle {
        objectName: "banScreen"
        anchors.fill: parent
        visible: root.presenter.banned
        color: "#f5160509"
        // Where the window shows the page: a sideways window scrolls the upright summary behind.
        ShownBand { id: banBand }
        Column {
            anchors.centerIn: banBand
            width: Math.min(root.width - 48, 380)
            spacing: 14
            Text { objectName: "banTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: "BANNED"; color: Theme.danger; font { pixelSize: 30; bold: true; letterSpacing: 6 } }
            Text { objectName: "banReason"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; textFormat: Text.StyledText; text: root.presenter.banReason; color: Theme.text; font.pixelSize: 16 }
            Text { objectName: "banAuthor"; width: parent.width; horizontalAlignment: Text.AlignHCenter; textFormat: Text.StyledText; text: root.presenter.banAuthor; color: Theme.muted; font.pixelSize: 14 }
        }
    }
}
