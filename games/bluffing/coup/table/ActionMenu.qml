// The action menu at the foot of the table: the page that the presenter chose, each button one request; the coup
// is the second menu, beside the turn page.
import QtQuick
import Pelmix.Ui
import Pelmix.Coup

Item {
    id: menu

    required property CoupTable presenter
    readonly property bool turnPage: presenter.page === 0 || presenter.page === 8
    // Request codes as the server knows them.
    readonly property var codes: ({ "Encome": 0, "ForeignAid": 1, "Tax": 2, "Ransom": 3, "Assault": 4, "HaveF": 5, "HaveB": 6, "HaveS": 7, "HaveD": 8,
                                    "ChangeMyFaction": 9, "ChangeOtherFactions": 10, "Coup": 11, "Confirm": 12, "Challenge": 13, "ChangeCard": 16,
                                    "Anarshist": 17, "TransferBomb": 18, "NeutralizeBomb": 19, "Bazras": 20 })
    readonly property var targeted: ["Ransom", "Assault", "ChangeOtherFactions", "Coup", "Anarshist", "TransferBomb", "Bazras"]
    readonly property string s: presenter.bazras ? "بازرس" : "آدمکش"
    // Each page's buttons: the request, its text and the coins it needs; "options:N" turns to page N.
    readonly property var pages: [
        [["Encome", "درامد  +۱"], ["ForeignAid", "کمک خارجی  +۲"], ["Tax", "مالیات  +۳"], ["Ransom", "باج گیری"], ["Assault", "سوقصد  −۳", 3], ["ChangeCard", "تغییر کارت"]],
        [["HaveB", "نگهبان دارم"], ["Challenge", "چالش"], ["Confirm", "قبول"]],
        [["HaveF", "راهزن دارم"], ["HaveS", s + " دارم"], ["Challenge", "چالش"], ["Confirm", "قبول"]],
        [["Challenge", "چالش"], ["Confirm", "قبول"]],
        [["HaveD", "خزانه‌دار دارم"], ["Confirm", "قبول"]],
        [["Confirm", "قبول"]],
        [["TransferBomb", "انتقال بمب"], ["NeutralizeBomb", "خنثی کردن بمب"], ["Confirm", "قبول (انفجار)"]],
        [["Anarshist", "بمب آنارشیست  −۵", 5], ["back", "بازگشت"]],
        [["Encome", "درامد  +۱"], ["ForeignAid", "کمک خارجی  +۲"], ["Tax", "مالیات  +۳"], ["Ransom", "باج گیری"], ["Assault", "سوقصد  −۳", 3], ["ChangeCard", "تغییر کارت"], ["options:9", "بازرسی…"]],
        [["Bazras", "بازرسی کردن"], ["back", "بازگشت"]]
    ]
    readonly property var extras: turnPage ? (presenter.anarshist ? [["options:7", "آنارشیست…"]] : []).concat(presenter.plus ? [["ChangeMyFaction", "حزب خودم  −۱", 1], ["ChangeOtherFactions", "حزب دیگری  −۲", 2]] : []).concat([["Coup", "کودتا  −۷", 7]]) : []

    function press(button) {
        const request = button[0]
        if (request === "back")
            presenter.BackToTurn()
        else if (request.startsWith("options:"))
            presenter.OpenOptions(Number(request.slice(8)))
        else if (targeted.indexOf(request) >= 0)
            presenter.StartTarget(codes[request])
        else
            presenter.Send(codes[request])
    }

    objectName: "menu"
    width: parent.width
    height: presenter.menuOpen && !presenter.selectingTarget ? panel.height : 0
    clip: true
    visible: height > 0

    Behavior on height { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutCubic } }
    // The panel keeps its height and rises into view.
    Plate {
        id: panel
        anchors.bottom: parent.bottom
        width: parent.width
        height: buttons.height + 24
        radius: 18
        colors: [Theme.card]
        borderColor: Theme.line
        thickness: 1
    }
    Flow {
        id: buttons
        anchors { top: panel.top; topMargin: 12; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 20
        spacing: 6
        // The first button stands on the reading side.
        LayoutMirroring.enabled: true
        visible: menu.presenter.menuOpen && !menu.presenter.selectingTarget
        enabled: menu.presenter.menuEnabled && !menu.presenter.selectingTarget

        Repeater {
            model: (menu.pages[menu.presenter.page] || []).concat(menu.extras)
            Button {
                required property var modelData
                readonly property int needs: modelData.length > 2 ? modelData[2] : 0
                objectName: "do:" + modelData[0]
                readonly property real third: (buttons.width - 2 * buttons.spacing) / 3
                // A long text takes two thirds.
                width: implicitWidth > third ? 2 * third + buttons.spacing : third
                compact: true
                kind: modelData[0] === "Challenge" ? Button.Danger : modelData[0] === "Confirm" ? Button.Accent : modelData[0] === "Coup" ? Button.Primary : Button.Secondary
                text: modelData[1]
                enabled: (modelData[0] === "Coup" ? menu.presenter.coupEnabled : true) && menu.presenter.myCoins >= needs
                onClicked: menu.press(modelData)
            }
        }
    }
}
