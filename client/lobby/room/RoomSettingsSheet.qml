// The moderator's settings of a room.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Sheet {
    id: sheet

    required property RoomModeration moderation
    property int bannedCount: 0

    objectName: "roomSettings"
    open: moderation.settingsOpen
    title: "تنظیمات اتاق"
    spacing: 6
    onDismissed: moderation.CloseRoomSetting()
    footer: Button { objectName: "ok"; width: parent.width; text: "تأیید"; onClicked: sheet.moderation.OkButtonMenu() }

    Switch {
        objectName: "silentMode"
        width: parent.width
        icon: "microphone-off"
        text: "ورود بی‌صدا"
        detail: "تازه‌واردهایی که عضو کلن نیستند در سکوت وارد می‌شوند."
        checked: sheet.moderation.silentMode
        onToggled: on => sheet.moderation.silentMode = on
    }
    Switch {
        objectName: "membersOnly"
        width: parent.width
        icon: "shield"
        text: "فقط اعضای کلن"
        detail: "فقط اعضای کلنِ اتاق می‌توانند روی صندلی بنشینند."
        checked: sheet.moderation.membersOnlyLogin
        onToggled: on => sheet.moderation.membersOnlyLogin = on
    }
    Divider {}
    ActionRow {
        objectName: "clearBans"
        width: parent.width
        icon: "account-check"
        text: "بخشیدن اخراجی‌ها"
        detail: sheet.bannedCount > 0 ? Ui.digits(sheet.bannedCount + " نفر از این اتاق اخراج شده‌اند.") : "کسی از این اتاق اخراج نشده است."
        onClicked: sheet.moderation.ClearBlockList()
    }
}
