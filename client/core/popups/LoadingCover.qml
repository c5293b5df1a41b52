// What the window shows until the server has answered the login.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

Backdrop {
    id: cover

    required property Presenter presenter
    property bool late: false

    onVisibleChanged: late = false

    Timer { interval: 8000; running: cover.visible; onTriggered: cover.late = true }
    Brand { anchors { centerIn: parent; verticalCenterOffset: -60 } size: 132 }
    Column {
        anchors { bottom: parent.bottom; bottomMargin: 80; left: parent.left; right: parent.right; margins: 32 }
        spacing: 14

        Spinner { anchors.horizontalCenter: parent.horizontalCenter; size: 30 }
        Label { width: parent.width; text: "در حال اتصال…"; centered: true; color: Theme.muted }
        StaticWindowsScripts { width: parent.width; visible: cover.late; textVorodi: "سرور پاسخ نمی‌دهد. اینترنت خود را بررسی کنید؛ ما دوباره تلاش می‌کنیم." }
    }
}
