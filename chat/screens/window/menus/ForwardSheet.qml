// The contacts to whom a message can be forwarded.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window
import Pelmix.Client
import Pelmix.Chat.Lists

Sheet {
    id: sheet

    required property ForwardPicker picker

    objectName: "forwardPicker"
    open: picker.open
    title: "هدایت به…"
    onDismissed: picker.CloseForwardPicker()

    SearchStrip { id: search; width: parent.width; filter: sheet.picker.search }
    List {
        width: parent.width
        height: Math.min(360, sheet.maxContentHeight - search.height - sheet.spacing)
        padding: 0
        spacing: 0
        model: sheet.picker.rows
        emptyIcon: "account-multiple"
        emptyText: sheet.picker.search.filtering ? "کسی پیدا نشد" : "هنوز دوستی ندارید"
        delegate: TapArea {
            id: row

            required property string userId
            required property string title

            objectName: "to:" + userId
            width: ListView.view.rowWidth
            height: 58
            onClicked: sheet.picker.DoForwardTo(userId, title)

            UserAvatar { id: avatar; anchors { left: parent.left; verticalCenter: parent.verticalCenter } size: 44; userId: row.userId; name: row.title }
            Label { anchors { left: avatar.right; leftMargin: 12; right: parent.right; verticalCenter: parent.verticalCenter } text: row.title }
        }
    }
}
