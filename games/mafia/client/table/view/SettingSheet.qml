// The table's look and sound, and the emergency restart.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Sheet {
    id: sheet

    required property MafiaTable presenter
    readonly property var settings: presenter.settings

    objectName: "tableSettings"
    title: "تنظیمات میز"
    open: false
    scrim: "#30000000"
    spacing: 0
    onDismissed: open = false

    ActionRow { objectName: "desk"; width: parent.width; icon: "table-large"; text: "تغییر میز"; detail: ["ماهوت سبز", "چوب گردو", "مخمل زرشکی"][sheet.settings.desk]; onClicked: sheet.presenter.ChangeDeskImage() }
    ActionRow { objectName: "chair"; width: parent.width; icon: "sofa"; text: "تغییر صندلی"; detail: ["سلطنتی", "فیروزه‌ای", "چرمی"][sheet.settings.chair]; onClicked: sheet.presenter.ChangeChairImage() }
    ActionRow { objectName: "background"; width: parent.width; icon: "image"; text: "تغییر پس‌زمینه"; detail: ["تالار", "زیرزمین", "شهر"][sheet.settings.background]; onClicked: sheet.presenter.ChangeBackgroundImage() }
    Switch { objectName: "sound"; width: parent.width; icon: "volume-high"; text: "صداهای بازی"; checked: sheet.settings.sound; onToggled: on => sheet.presenter.SetSound(on) }
    ActionRow { objectName: "fix"; width: parent.width; icon: "reload"; tint: Theme.danger; text: "راه‌اندازی دوبارهٔ برنامه"; onClicked: sheet.presenter.Fix() }
}
