// The administration panel, for staff: an account, the support tickets, the vouchers, the account list with the
// backend's totals, and the backend's diagnostic.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Flickable {
    id: root

    required property ShooterShopScreens presenter

    objectName: "zv_AdminWindowManager"
    contentHeight: adminColumn.height
    clip: true
    Column {
        id: adminColumn
        width: parent.width
        spacing: 10
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: ["ACCOUNT", "TICKETS", "VOUCHERS", "ACCOUNTS", "DIAGNOSTIC"]
                delegate: Button {
                    required property string modelData
                    required property int index
                    objectName: "staffTab" + index
                    compact: true
                    kind: root.presenter.staffTab === index ? Button.Primary : Button.Secondary
                    text: modelData
                    onClicked: if (root.presenter.staffTab !== index) root.presenter.openStaffTab(index)
                }
            }
            Spinner { objectName: "LoadingUI"; size: 30; visible: root.presenter.loading }
        }
        Text { objectName: "adminLog"; width: parent.width; visible: text !== ""; wrapMode: Text.Wrap; text: root.presenter.adminLog; color: Theme.goldLight; font.pixelSize: 14 }
        StaffAccountPanel { width: parent.width; presenter: root.presenter; visible: root.presenter.staffTab === 0 }
        SupportTicketPanel { width: parent.width; presenter: root.presenter; visible: root.presenter.staffTab === 1 }
        AccountListPanel { width: parent.width; presenter: root.presenter; visible: root.presenter.staffTab === 3 }
        DiagnosticPanel { width: parent.width; presenter: root.presenter; visible: root.presenter.staffTab === 4 }
        VoucherAdminPanel { width: parent.width; presenter: root.presenter; visible: root.presenter.staffTab === 2 }
    }
}
