// The value of a round-count slider, or, for a game whose form names its positions, the name of the position.
import QtQuick
import Pelmix.Ui
import Pelmix.Tools

Label {
    required property Slider slider
    // The form choice's labels by position; the slider's value shows when there are none.
    property var choices: []

    function textUpdate() {
        text = choices.length > 0 ? choices[slider.value] ?? text : slider.value
    }

    digits: true
    Component.onCompleted: {
        text = slider.value
        textUpdate()
        slider.valueChanged.connect(textUpdate)
    }
}
