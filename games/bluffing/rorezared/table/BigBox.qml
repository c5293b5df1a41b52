// The open box in the viewer's hands: what is left of each kind and of how many at the start; a tap takes one.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.RoreZared

Dialog {
    id: box

    required property RoreZaredTable presenter

    objectName: "bigBox"
    dismissible: false
    icon: "package-variant-closed"
    title: presenter.removing ? "ژتونی را که حذف می‌کنید انتخاب کنید" : "جعبه‌ی پدرخوانده"

    Label {
        width: parent.width
        text: box.presenter.myRole === "پدرخوانده" ? "تا پنج الماس برای خودتان بردارید؛ ژتون‌ها مال بازیکن‌هاست."
                                                   : "الماس بردارید و دزد شوید، یا یک ژتون و نقش آن را بگیرید. اگر چیزی برندارید، ولگرد می‌شوید."
        size: Theme.small
        color: Theme.muted
        wrap: true
        centered: true
    }
    Grid {
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 3
        spacing: 8

        Repeater {
            model: box.presenter.items

            TapArea {
                id: item
                required property string key
                required property string label
                required property string picture
                required property int count
                required property int total
                required property bool blocked
                objectName: "take:" + key
                width: 92
                height: 100
                enabled: !blocked
                onClicked: box.presenter.Take(key)

                Plate { anchors.fill: parent; colors: [Theme.raised, Theme.card]; borderColor: item.blocked ? Theme.line : Theme.gold; thickness: 1 }
                Picture { anchors.horizontalCenter: parent.horizontalCenter; y: 10; width: 40; height: 40; source: item.picture; opacity: item.blocked ? 0.45 : 1 }
                Label { objectName: "label"; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 52 } width: parent.width - 6; text: item.label; size: 11; centered: true; wrap: true }
                Label { objectName: "count"; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 5 } text: item.count + "/" + item.total; size: Theme.small; bold: true; digits: true; color: Theme.goldLight }
                Tag { objectName: "empty"; anchors { top: parent.top; topMargin: 4; horizontalCenter: parent.horizontalCenter } visible: item.count < 1; text: "تمام شد"; tint: Theme.danger }
            }
        }
    }
    Label {
        objectName: "nextPlayer"
        width: parent.width
        visible: box.presenter.myRole !== "پدرخوانده"
        text: box.presenter.lastPasser ? "شما نفر آخر هستید: بعد از شما جعبه به پدرخوانده برمی‌گردد." : "بعد از شما جعبه به نفر بعدی می‌رسد."
        size: Theme.caption
        color: Theme.faint
        wrap: true
        centered: true
    }
    Label {
        objectName: "removal"
        width: parent.width
        visible: box.presenter.askRemoval
        text: "شما نفر اول هستید: می‌خواهید یک ژتون نقش را از بازی حذف کنید؟"
        size: Theme.small
        wrap: true
        centered: true
    }
    buttons: [
        Button { objectName: "removeYes"; Layout.fillWidth: true; visible: box.presenter.askRemoval; compact: true; text: "بله، حذف می‌کنم"; onClicked: box.presenter.AnswerRemoval(true) },
        Button { objectName: "removeNo"; Layout.fillWidth: true; visible: box.presenter.askRemoval; kind: Button.Secondary; compact: true; text: "نه"; onClicked: box.presenter.AnswerRemoval(false) }
    ]
}
