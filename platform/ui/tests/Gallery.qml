// Every control on one page, for the tests and their pictures.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui

Page {
    id: page

    required property var presenter
    property int presses: 0
    property int holds: 0
    property string picked
    readonly property var tints: [Theme.alpha("#22D04B", 0.42), Theme.alpha("white", 0.2), Theme.alpha(Theme.gold, 0.5)]

    objectName: "gallery"
    title: "گالری کنترل‌ها"
    subtitle: "Sara_77 و دوستان"
    actions: [
        IconButton { objectName: "openSheet"; icon: "bell"; count: 3; onClicked: sheet.open = true },
        IconButton { objectName: "openDialog"; icon: "settings"; onClicked: dialog.open = true },
        IconButton { objectName: "many"; icon: "bell"; count: 120 },
        IconButton { objectName: "manyBelow"; icon: "chevron-down"; count: 120; countPlusFirst: true }
    ]
    footer: Button { objectName: "main"; width: parent.width; text: "بازی سریع"; icon: "flash"; holdable: true; onClicked: ++page.presses; onHeld: ++page.holds }

    ScrollColumn {
        objectName: "column"
        anchors.fill: parent

        Tabs { objectName: "tabs"; width: parent.width; titles: ["همه", "دوستان", "کلن‌ها"]; counts: [0, 12, 0]; onSelected: index => current = index }
        TextField { objectName: "search"; width: parent.width; icon: "magnify"; placeholder: "جستجوی اتاق"; clearable: true }
        Row {
            width: parent.width
            spacing: 8
            Avatar { name: "سارا"; online: true }
            Avatar { name: "Reza"; ring: Theme.gold }
            Avatar { source: "qrc:/qml/Pelmix/Ui/art/tile.svg" }
            Avatar {}
            Chip { text: "7 دست"; selected: true }
            Chip { text: "ویس"; icon: "microphone" }
        }
        Section {
            title: "تنظیمات اتاق"
            Switch { objectName: "private"; width: parent.width; icon: "lock"; text: "اتاق خصوصی"; detail: "فقط با دعوت می‌توان وارد شد"; onToggled: on => checked = on }
            Divider {}
            Switch { width: parent.width; icon: "microphone"; text: "گفتگوی صوتی"; checked: true }
            Slider { objectName: "volume"; width: parent.width; to: 10; step: 1; value: 3; onMoved: picked => value = picked }
            Row {
                width: parent.width
                spacing: 12
                Stepper { objectName: "rounds"; from: 3; to: 7; step: 2; value: 5; onMoved: picked => value = picked }
                Tag { y: 11; text: "سطح 12"; icon: "star"; tint: Theme.gold }
                Tag { y: 11; text: "آنلاین" }
                Spinner { objectName: "spinner"; visible: page.presses > 5 }
            }
            ActionRow { width: parent.width; icon: "account-plus"; text: "دعوت از دوستان"; detail: "کد دعوت خود را بفرستید"; chevron: true }
        }
        Row { spacing: 16; Score { value: 0; size: Theme.display } Score { value: 12; size: Theme.display } }
        Label { width: parent.width; wrap: true; markup: true; digits: true; text: "Ali با <color=#2fd3c4><b>120</b> امتیاز</color> برنده شد! 🎉 " + Ui.escapeMarkup("<b>") }
        Row {
            width: parent.width
            spacing: 8
            Button { kind: Button.Secondary; compact: true; text: "تماشا"; icon: "eye" }
            Button { kind: Button.Accent; compact: true; text: "آماده‌ام" }
            Button { kind: Button.Danger; compact: true; text: "خروج" }
            Button { kind: Button.Ghost; compact: true; text: "راهنما" }
        }
        ProgressBar { width: parent.width; value: 0.6 }
        List { width: parent.width; height: 220; emptyText: "اتاقی پیدا نشد"; emptyDetail: "اولین اتاق را شما بسازید." }
        Button { objectName: "last"; width: parent.width; kind: Button.Secondary; text: "پایان"; onClicked: page.picked = "last" }
    }

    overlays: [
        Sheet {
            id: sheet
            objectName: "sheet"
            open: false
            title: "بازیکنان"
            onDismissed: open = false

            List {
                width: parent.width
                height: 300
                padding: 0
                model: 60
                delegate: ActionRow {
                    required property int index
                    objectName: "player:" + index
                    width: ListView.view.rowWidth
                    icon: "account"
                    text: Ui.digits("بازیکن " + index)
                    onClicked: page.picked = objectName
                }
            }
        },
        Dialog {
            id: dialog
            objectName: "dialog"
            open: false
            icon: "logout"
            title: "خروج از بازی"
            onDismissed: open = false
            buttons: [
                Button { Layout.fillWidth: true; text: "بله" },
                Button { Layout.fillWidth: true; kind: Button.Secondary; text: "خیر" }
            ]

            Label { width: parent.width; centered: true; wrap: true; color: Theme.muted; text: "اگر خارج شوید، ربات به جای شما بازی می‌کند. مطمئن هستید؟" }
        },
        ScreenView { screen: page.presenter }
    ]
}
