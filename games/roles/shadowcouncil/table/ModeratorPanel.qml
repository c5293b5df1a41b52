// The overseers' panel: pause and resume, every seat's role, and the commands for a player chosen by a tap on his seat.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client
import Pelmix.ShadowCouncil

Item {
    id: panel

    required property ShadowCouncilTable presenter
    property bool open: false

    anchors.fill: parent
    z: 12

    Dialog {
        objectName: "moderatorPanel"
        open: panel.open
        icon: "security"
        title: "ابزار ناظر"
        onDismissed: panel.open = false

        Label { width: parent.width; text: "برای فرمان دادن به یک بازیکن، روی صندلی او بزنید."; size: Theme.small; color: Theme.muted; centered: true; wrap: true }
        GridLayout {
            width: parent.width
            columns: 2
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            Button { objectName: "pause"; Layout.fillWidth: true; visible: !panel.presenter.paused; kind: Button.Secondary; icon: "pause"; text: "توقف بازی"; onClicked: { panel.presenter.OnModeratorPause(); panel.open = false } }
            Button { objectName: "resume"; Layout.fillWidth: true; visible: panel.presenter.paused; icon: "play"; text: "ادامهٔ بازی"; onClicked: { panel.presenter.OnModeratorResume(); panel.open = false } }
            Button { objectName: "roles"; Layout.fillWidth: true; kind: Button.Secondary; icon: panel.presenter.rolesShown ? "eye-off" : "eye"; text: panel.presenter.rolesShown ? "پنهان کردن نقش‌ها" : "دیدن نقش‌ها"; onClicked: { panel.presenter.OnModeratorSeeRoles(); panel.open = false } }
        }
    }
    Dialog {
        objectName: "playerManagement"
        open: panel.presenter.selectedId !== ""
        title: panel.presenter.selectedName
        onDismissed: panel.presenter.ClosePlayerManagementPanel()

        SeatAvatar {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 64
            userId: panel.presenter.selectedId
            name: panel.presenter.selectedName
            opensProfile: false
        }

        GridLayout {
            width: parent.width
            columns: 2
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            Button { objectName: "mute"; Layout.fillWidth: true; kind: Button.Secondary; compact: true; icon: "microphone-off"; text: "بی‌صدا"; onClicked: panel.presenter.OnPlayerCommand("Mute") }
            Button { objectName: "unmute"; Layout.fillWidth: true; kind: Button.Secondary; compact: true; icon: "microphone"; text: "صدادار"; onClicked: panel.presenter.OnPlayerCommand("Unmute") }
            Button { objectName: "addTime10"; Layout.fillWidth: true; kind: Button.Secondary; compact: true; icon: "timer"; text: "۱۰ ثانیه بیشتر"; onClicked: panel.presenter.OnAddSpeakTime(10) }
            Button { objectName: "addTime20"; Layout.fillWidth: true; kind: Button.Secondary; compact: true; icon: "timer"; text: "۲۰ ثانیه بیشتر"; onClicked: panel.presenter.OnAddSpeakTime(20) }
            Button { objectName: "revive"; Layout.fillWidth: true; kind: Button.Accent; compact: true; icon: "heart-pulse"; text: "بازگرداندن"; onClicked: panel.presenter.OnPlayerCommand("Revive") }
            Button { objectName: "kill"; Layout.fillWidth: true; kind: Button.Danger; compact: true; icon: "sword"; text: "حذف از بازی"; onClicked: panel.presenter.OnPlayerCommand("Kill") }
            Button { objectName: "kick"; Layout.fillWidth: true; kind: Button.Danger; compact: true; icon: "account-remove"; text: "اخراج"; onClicked: panel.presenter.OnPlayerCommand("Kick") }
        }
    }
}
