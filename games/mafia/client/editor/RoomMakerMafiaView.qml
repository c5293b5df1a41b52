// Mafia's room-creation panel.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Lobby
import Pelmix.MafiaEditor

Page {
    id: page

    required property RoomMakerMafia presenter

    // A switch for the presenter's property of this name.
    component Option: Switch {
        required property QtObject owner
        width: parent.width
        checked: owner[objectName]
        onToggled: on => owner[objectName] = on
    }

    title: presenter.isNewRoom ? "اتاق تازهٔ مافیا" : "ویرایش اتاق مافیا"
    onBack: presenter.Hide()

    GrowIn { target: form }
    ScrollColumn {
        id: form
        anchors.fill: parent

        Section {
            title: "سناریو"
            gap: Theme.gap

            ScenarioSummary {
                objectName: "selected"
                width: parent.width
                name: page.presenter.selectedName || "سناریویی انتخاب نشده"
                rolls: page.presenter.selectedRolls
                large: true
                onClicked: page.presenter.ShowRollsOfSelected()
            }
            RowLayout {
                width: parent.width
                spacing: Theme.gap

                Button { objectName: "chooseScenario"; Layout.fillWidth: true; kind: Button.Accent; compact: true; icon: "format-list-bulleted"; text: "انتخاب سناریو"; onClicked: page.presenter.ActiveScrollSelectSenario() }
                Button { objectName: "newScenario"; Layout.fillWidth: true; kind: Button.Secondary; compact: true; icon: "plus"; text: "سناریوی تازه"; onClicked: page.presenter.ActiveScrollSelectRolls() }
            }
        }
        Section {
            title: "قوانین بازی"
            gap: 0

            Option { objectName: "godfatherRules"; owner: page.presenter; icon: "cards"; text: "قوانین پدرخوانده"; detail: "بازیکن خارج‌شده کارت حرکت آخر بازی می‌کند" }
            Flow {
                width: parent.width
                visible: page.presenter.godfatherRules
                spacing: 4

                Repeater {
                    model: page.presenter.cards

                    Chip {
                        required property var model
                        objectName: "card" + model.card
                        text: model.name
                        icon: model.glyph
                        selected: model.chosen
                        onClicked: page.presenter.ToggleCard(model.card)
                    }
                }
                Label { width: parent.width; text: "اگر کارتی انتخاب نکنید، همهٔ کارت‌ها در بازی هستند."; wrap: true; size: Theme.caption; color: Theme.muted }
            }
            Option { objectName: "namaiandehRules"; owner: page.presenter; icon: "account-star"; text: "قوانین نماینده"; detail: "دو نمایندهٔ شهر متهمان را برمی‌گزینند" }
            Option { objectName: "capoRules"; owner: page.presenter; icon: "crosshairs-gps"; text: "قوانین کاپو"; detail: "معتمد با دو گان جنگی و مشقی شلیک می‌کند" }
            Option { objectName: "coverTarget"; owner: page.presenter; icon: "shield"; text: "تارگت و کاور"; detail: "متهم پیش از دفاع کاور و تارگت برمی‌گزیند" }
            Option { objectName: "colorInquiry"; owner: page.presenter; icon: "palette"; text: "استعلام رنگی"; detail: "شروع از شب، با استعلام وضعیت رنگی" }
            Option { objectName: "duelMode"; owner: page.presenter; icon: "sword"; text: "حالت دوئل" }
        }
        Section {
            title: "اتاق"

            TextField {
                objectName: "groupName"
                width: parent.width
                icon: "account-multiple"
                placeholder: "نام گروه (اختیاری)"
                maximumLength: 40
                text: page.presenter.groupName
                onEdited: typed => page.presenter.groupName = typed
            }
            LabelledSlider {
                objectName: "level"
                label: "کمترین سطح بازیکن‌ها"
                shownValue: page.presenter.level > 0 ? page.presenter.level : "آزاد"
                enabled: page.presenter.ownLevel > 0
                from: 1
                to: 20
                value: page.presenter.levelPosition
                onMoved: position => page.presenter.levelPosition = position
            }
            Option { objectName: "isPrivate"; owner: page.presenter; icon: "lock"; text: "اتاق خصوصی" }
            Option { objectName: "hasChat"; owner: page.presenter; icon: "message-text"; text: "گفتگوی متنی" }
            Option { objectName: "hasVoice"; owner: page.presenter; icon: "microphone"; text: "گفتگوی صوتی" }
        }
    }
    footer: Button {
        objectName: "confirm"
        width: parent.width
        text: page.presenter.isNewRoom ? "ساخت اتاق" : "ثبت تغییرها"
        onClicked: page.presenter.sendformake()
    }
    overlays: ScenarioSheet { objectName: "scenarios"; maker: page.presenter }
}
