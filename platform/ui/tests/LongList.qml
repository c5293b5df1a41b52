// Forty-five rows in a scrolling area that shows ten of them, and a box that tests move about.
import QtQuick
import Pelmix.Ui

Item {
    property Presenter presenter

    Flickable {
        width: 200
        height: 195
        contentHeight: rows.height

        Column {
            id: rows
            objectName: "rows"

            Repeater {
                model: 45

                Item {
                    required property int index
                    objectName: "row" + index
                    width: 200
                    height: 20

                    Label { text: parent.index === 7 ? "<color=green>Sara</color>" : "Omid " + parent.index; markup: true }
                }
            }
        }
    }
    Item { objectName: "box"; width: 10; height: 10 }
}
