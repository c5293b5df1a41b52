// The value of a round-count slider. Backgammon's three positions stand for matches to 1, 3 and 5.
import QtQuick
import Pelmix.Ui
import Pelmix.Tools

Label {
    required property Slider slider
    property string gameType

    function textUpdate() {
        text = gameType === "backgammon" ? ["1", "3", "5"][slider.value] ?? text : slider.value
    }

    digits: true
    Component.onCompleted: {
        text = slider.value
        textUpdate()
        slider.valueChanged.connect(textUpdate)
    }
}
