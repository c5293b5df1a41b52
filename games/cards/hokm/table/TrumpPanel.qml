// The hakem's choice. It lies in the middle of the table, so that his five cards stay in sight.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Hokm

Card {
    id: panel

    property bool allowsNoTrump: false
    signal chosen(string key)

    width: 236
    height: column.height + 20
    radius: 18
    border.color: Theme.gold
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    PopIn { target: panel }
    Column {
        id: column
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 2

        Label { width: parent.width; height: 30; verticalAlignment: Text.AlignTop; centered: true; bold: true; color: Theme.gold; text: "حکم را انتخاب کنید" }
        Choices { keys: Trumps.suits; onChosen: key => panel.chosen(key) }
        Button { objectName: "vasat"; width: parent.width; compact: true; kind: Button.Secondary; text: "وسط (برگ اول یار)"; onClicked: panel.chosen("vasat") }
        Choices { visible: panel.allowsNoTrump; keys: Trumps.noTrumps; onChosen: key => panel.chosen(key) }
    }

    component Choices: Row {
        id: choices

        property alias keys: repeater.model
        signal chosen(string key)

        spacing: 4

        Repeater {
            id: repeater

            TapArea {
                id: choice
                required property string modelData
                readonly property bool isSuit: Trumps.suits.includes(modelData)
                objectName: modelData
                width: 51
                height: isSuit ? 66 : 46
                onClicked: choices.chosen(modelData)

                PressFeedback { area: choice }
                Rectangle { anchors.fill: parent; radius: 10; color: choice.isSuit ? Theme.text : Theme.raised }
                SuitIcon { anchors.horizontalCenter: parent.horizontalCenter; y: 8; size: 32; suit: choice.isSuit ? choice.modelData : "" }
                Icon { anchors.horizontalCenter: parent.horizontalCenter; y: 3; name: Trumps.icons[choice.modelData] ?? ""; color: Theme.gold }
                Label {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 6 }
                    text: Trumps.names[choice.modelData]
                    size: Theme.caption
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    bold: true
                    centered: true
                    color: choice.isSuit ? Theme.ground : Theme.text
                }
            }
        }
    }
}
