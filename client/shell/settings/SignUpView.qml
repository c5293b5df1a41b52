// The sign-up: one card that asks for the number, and then for the code.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Shell

Backdrop {
    id: view

    required property SingUp presenter

    component Panel: Column {
        property alias title: heading.text
        property alias detail: explanation.text

        width: parent.width
        spacing: 12

        Column {
            width: parent.width

            Label { id: heading; width: parent.width; size: Theme.title; bold: true; centered: true }
            Label { id: explanation; width: parent.width; size: Theme.small; digits: true; centered: true; wrap: true; color: Theme.muted }
        }
    }
    component Field: TextField {
        width: parent.width
        height: 54
        centered: true
        size: 20
        onVisibleChanged: if (visible) forceActiveFocus()
        Component.onCompleted: if (visible) forceActiveFocus()
    }

    Brand { anchors.horizontalCenter: parent.horizontalCenter; y: (card.y - height) / 2 + 10 }
    Card {
        id: card
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24; bottomMargin: parent.height * 0.12 }
        height: panels.height + 44
        radius: 22

        Column {
            id: panels
            anchors.centerIn: parent
            width: parent.width - 40

            Panel {
                visible: !view.presenter.askingCode
                title: "ورود یا ثبت‌نام"
                detail: "شمارهٔ موبایل خود را وارد کنید تا کد ورود برایتان پیامک شود."

                Field {
                    objectName: "mobile"
                    placeholder: "۰۹۱۲۳۴۵۶۷۸۹"
                    text: view.presenter.mobile
                    onEdited: text => view.presenter.mobile = text
                    onAccepted: view.presenter.SendMobile()
                }
                Button { objectName: "sendMobile"; width: parent.width; text: "دریافت کد"; onClicked: view.presenter.SendMobile() }
            }
            Panel {
                visible: view.presenter.askingCode
                title: "کد ورود"
                detail: "کدی را که به " + view.presenter.mobile + " پیامک شد وارد کنید."

                Field {
                    objectName: "code"
                    placeholder: "کد چهاررقمی"
                    text: view.presenter.code
                    onEdited: text => view.presenter.code = text
                    onAccepted: view.presenter.SendCode()
                }
                Button { objectName: "sendCode"; width: parent.width; text: "ورود"; onClicked: view.presenter.SendCode() }
                Button { objectName: "changeNumber"; width: parent.width; compact: true; kind: Button.Ghost; text: "تغییر شماره"; onClicked: view.presenter.ChangeNumber() }
            }
        }
    }
}
