// The settings tab.
import QtQuick
import Pelmix.Ui
import Pelmix.Shell

Page {
    id: page

    required property SettingsManager presenter

    component Option: Switch {
        required property QtObject form

        width: parent.width
        checked: form[objectName]
        onToggled: checked => form[objectName] = checked
    }

    title: "تنظیمات"
    canGoBack: false
    actions: [
        Button { objectName: "save"; compact: true; icon: "check"; text: "ذخیره"; onClicked: page.presenter.SetSettings() },
        Item { width: 10; height: 1 }
    ]

    ScrollColumn {
        anchors.fill: parent
        spacing: 16

        AccountCard { width: parent.width; presenter: page.presenter }
        Section {
            title: "اعلان‌ها و نمایش"

            Option { objectName: "friendAddQuestion"; form: page.presenter; icon: "account-plus"; text: "دریافت درخواست دوستی" }
            Option { objectName: "addToGameQuestion"; form: page.presenter; icon: "email-open"; text: "دریافت دعوت به اتاق" }
            Option { objectName: "makeRoomNotification"; form: page.presenter; icon: "bell"; text: "اعلان ساخته شدن اتاق" }
            Option { objectName: "avatarLoader"; form: page.presenter; icon: "image"; text: "نمایش عکس کاربران" }
        }
        Section {
            title: "حساب کاربری"
            gap: 0

            ActionRows { model: page.presenter.accountRows; onChosen: key => page.presenter.Press(key) }
        }
        Section {
            title: "پیام‌های آماده"

            Label { width: parent.width; text: "در بازی با یک لمس فرستاده می‌شوند. برای حذف، پیام را لمس کنید."; size: Theme.caption; color: Theme.muted; wrap: true }
            Flow {
                id: messages
                width: parent.width
                spacing: 6

                Repeater {
                    model: page.presenter.messages

                    TapArea {
                        id: message

                        required property string modelData
                        required property int index

                        objectName: "message" + index
                        width: Math.min(messages.width, Math.max(Theme.touch, Math.ceil(phrase.implicitWidth) + 28))
                        height: 38
                        onClicked: page.presenter.AskToRemoveMessage(modelData)

                        Rectangle { anchors.fill: parent; radius: 19; color: message.pressed ? Theme.line : Theme.raised }
                        Label { id: phrase; anchors.centerIn: parent; width: parent.width - 24; text: message.modelData; size: Theme.small; centered: true }
                    }
                }
            }
            Button { objectName: "insert"; width: parent.width; compact: true; kind: Button.Ghost; icon: "plus"; text: "افزودن پیام"; onClicked: page.presenter.AskForMessage() }
        }
        Section {
            visible: page.presenter.account.developer
            title: "ابزار توسعه"
            gap: 0

            Label { objectName: "testText"; width: parent.width; text: page.presenter.account.testText; size: Theme.caption; color: Theme.muted }
            ActionRows { model: page.presenter.developerRows; onChosen: key => page.presenter.Press(key) }
        }
        Label { width: parent.width; text: "پلمیکس، نسخهٔ " + page.presenter.account.version; digits: true; size: Theme.caption; centered: true; color: Theme.faint }
    }
}
