// A question that is answered with a line of text.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client

Dialog {
    id: dialog

    required property QuestionDialogInputText presenter

    icon: "pencil"
    onDismissed: presenter.Cancel()

    Label { objectName: "text"; width: parent.width; text: dialog.presenter.prompt.trim(); centered: true; wrap: true }
    TextField {
        objectName: "field"
        width: parent.width
        text: dialog.presenter.answer
        centered: dialog.presenter.digitsOnly
        validator: RegularExpressionValidator { regularExpression: dialog.presenter.digitsOnly ? /[0-9۰-۹ ]*/ : /.*/ }
        onEdited: text => dialog.presenter.answer = text
        onAccepted: dialog.presenter.Ejra()
        onVisibleChanged: if (visible) forceActiveFocus()
        Component.onCompleted: forceActiveFocus()
    }

    buttons: [
        Button { objectName: "yes"; Layout.fillWidth: true; Layout.preferredWidth: 1; text: "تأیید"; onClicked: dialog.presenter.Ejra() },
        Button { objectName: "no"; Layout.fillWidth: true; Layout.preferredWidth: 1; kind: Button.Secondary; text: "انصراف"; onClicked: dialog.presenter.Cancel() }
    ]
}
