// The moderator's sliders for the length of each phase.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Sheet {
    id: sheet

    required property MafiaTable presenter

    objectName: "timers"
    title: "زمان‌های بازی"
    open: false
    spacing: 0
    onDismissed: open = false
    footer: Button { objectName: "send"; width: parent.width; text: "ثبت زمان‌ها"; onClicked: { sheet.presenter.SendNewTimersToServer(); sheet.open = false } }

    Repeater {
        model: sheet.presenter.timers

        Item {
            id: row

            required property string key
            required property string label
            required property int seconds
            required property int shortest
            required property int longest

            width: parent.width
            height: 66

            Label { anchors.left: parent.left; text: row.label }
            Label { anchors.right: parent.right; text: row.seconds + " ثانیه"; digits: true; bold: true; color: Theme.gold }
            Slider {
                objectName: row.key
                y: 20
                width: parent.width
                from: row.shortest
                to: row.longest
                step: 1
                value: row.seconds
                onMoved: seconds => sheet.presenter.SetTimer(row.key, seconds)
            }
        }
    }
}
