// The banner of a turn action in the middle of the table: who acts, on whom, and what; a tick once it went through,
// and it fades away when it did not.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Coup

Plate {
    id: banner

    required property CoupTable presenter

    objectName: "banner"
    visible: presenter.bannerOpen
    width: Math.min(parent.width - 24, 300)
    height: 112
    radius: 16
    colors: ["#3a1f2c"]
    borderColor: Theme.gold
    thickness: 1.5
    PopIn { target: banner }
    // A claim that failed fades away.
    NumberAnimation on opacity { running: banner.presenter.bannerDissolving; to: 0; duration: 2000 }
    Label {
        objectName: "title"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 }
        text: banner.presenter.bannerTitle
        size: Theme.title
        bold: true
        color: Theme.goldLight
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
        spacing: 10
        // The one who acts stands on the reading side.
        LayoutMirroring.enabled: true

        Column {
            spacing: 2
            SeatAvatar { anchors.horizontalCenter: parent.horizontalCenter; userId: banner.presenter.bannerFrom; name: banner.presenter.bannerFromName; size: 42; ring: Theme.gold; opensProfile: false }
            Label { anchors.horizontalCenter: parent.horizontalCenter; width: 90; text: banner.presenter.bannerFromName; size: 11; centered: true }
        }
        Icon { anchors.verticalCenter: parent.verticalCenter; anchors.verticalCenterOffset: -8; visible: banner.presenter.bannerTo !== ""; name: "arrow-left-bold"; size: 26; color: Theme.gold }
        Column {
            visible: banner.presenter.bannerTo !== ""
            spacing: 2
            SeatAvatar { anchors.horizontalCenter: parent.horizontalCenter; userId: banner.presenter.bannerTo; name: banner.presenter.bannerToName; size: 42; ring: Theme.danger; opensProfile: false }
            Label { anchors.horizontalCenter: parent.horizontalCenter; width: 90; text: banner.presenter.bannerToName; size: 11; centered: true }
        }
    }
    Rectangle {
        id: tick
        objectName: "verified"
        anchors { right: parent.right; top: parent.top; margins: 8 }
        visible: banner.presenter.bannerVerified
        width: 30
        height: 30
        radius: 15
        color: Theme.success

        Icon { anchors.centerIn: parent; name: "check"; size: 20; color: "white" }
        PopIn { target: tick }
    }
}
