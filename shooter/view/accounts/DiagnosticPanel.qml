// What the backend says of its set-up: a row per check, then what to mend.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Column {
    id: root

    required property ShooterShopScreens presenter

    objectName: "zv_DataBaseCreator"
    readonly property color positiveColor: Theme.success
    readonly property color negativeColor: Theme.danger
    spacing: 6
    Button { objectName: "runDiagnostic"; compact: true; text: "Run again"; onClicked: root.presenter.runDiagnostic() }
    Repeater {
        model: root.presenter.diagnosticRows
        delegate: Plate {
            required property var modelData
            objectName: "diagnosticRow:" + modelData.title
            width: root.width
            height: 36
            colors: [Theme.raised, Theme.card]
            Text { anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter } text: modelData.title; color: Theme.text; font.pixelSize: 14 }
            Text {
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                text: modelData.value
                color: modelData.mark === 1 ? root.positiveColor : modelData.mark === 0 ? root.negativeColor : Theme.muted
                font { pixelSize: 14; bold: true }
            }
        }
    }
    Text { objectName: "diagnosticLog"; width: parent.width; visible: text !== ""; wrapMode: Text.Wrap; text: root.presenter.diagnosticLog; color: Theme.goldLight; font.pixelSize: 13 }
}
