// A purchase asked with its price, or the want of coins told.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Rectangle {
    id: root

    required property ShooterShopScreens presenter

    objectName: "question"
    anchors.fill: parent
    visible: root.presenter.question !== ""
    color: "#e6070d1a"
    TapArea { anchors.fill: parent }
    // A yes or no, one that takes a text, or the want of coins told.
    Plate {
        objectName: root.presenter.questionInput ? "zv_ConfirmationWindowWithInput" : root.presenter.questionCanBuy ? "zv_ConfirmationWindow" : "NoFundsWindow"
        anchors.centerIn: parent
        width: Math.min(root.width - 32, 360)
        height: questionColumn.height + 40
        RevealWhenShown {}
        colors: [Theme.card, Theme.sunken]
        borderColor: Theme.gold
        thickness: 1
        Column {
            id: questionColumn
            anchors { top: parent.top; topMargin: 20; left: parent.left; right: parent.right; margins: 20 }
            spacing: 14
            Text { objectName: "questionText"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: root.presenter.question; color: Theme.text; font { pixelSize: 17; bold: true } }
            Text { objectName: "questionDetail"; width: parent.width; visible: text !== ""; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: root.presenter.questionDetail; color: Theme.goldLight; font.pixelSize: 15 }
            // The confirmation that takes a text starts empty each time.
            TextField { objectName: "questionField"; id: questionField; width: parent.width; placeholder: "Reason"; visible: root.presenter.questionInput; onVisibleChanged: text = "" }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                Button { objectName: "questionNo"; kind: Button.Secondary; text: root.presenter.questionCanBuy ? "Cancel" : "Close"; onClicked: root.presenter.answerInput(false, "") }
                Button { objectName: "questionYes"; visible: root.presenter.questionCanBuy; text: root.presenter.questionYes; onClicked: root.presenter.answerInput(true, questionField.text) }
            }
        }
    }
}
