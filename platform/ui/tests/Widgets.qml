// The gesture, layout and motion helpers, each with something to observe.
import QtQuick
import Pelmix.Ui

Item {
    id: root

    property int clicks: 0
    property int doubleClicks: 0
    property int longPresses: 0
    property string finished

    objectName: "widgets"
    anchors.fill: parent

    // A plate thinner than a pixel, as one is while it opens: it paints without a warning.
    Plate { width: 100; height: 0.4; colors: ["red"] }

    AutoResizer {
        objectName: "resizer"

        Column {
            width: parent.width

            Button {
                objectName: "button"
                icon: "robot"
                onClicked: ++root.clicks
                ButtonDoubleClickListener { doubleClickDuration: 600; onDoubleClick: ++root.doubleClicks }
                ButtonLongPressListener { onLongPress: ++root.longPresses }
            }
            MultiSelectManager {
                objectName: "group"
                width: parent.width
                SelectItem { objectName: "first"; index: 0; text: "یک" }
                SelectItem { objectName: "second"; index: 7; text: "دو" }
            }
            Button {
                objectName: "animate"
                text: "حرکت"
                onClicked: {
                    panel.shown = !panel.shown
                    scaleAnim.play(1, 3, 60, UiAnim.easeInOutCubic, () => root.finished += "replaced ")
                    scaleAnim.pulse()
                    colorFade.fadeTo("red", 0)
                    fade.fadeOutAndHide(0.05, () => root.finished += "hidden ")
                }
            }
        }
    }
    Item {
        y: 200
        width: 300
        height: 200

        Rectangle {
            id: piece
            objectName: "piece"
            x: 100
            y: 50
            width: 100
            height: 100
            DragWithinParent {}
        }
    }
    ParentResizer {
        id: bubble
        objectName: "bubble"
        y: 420
        listWidth: 300
        content: words
        Label { id: words; wrap: true; text: "این پیام بلندتر از آن است که در یک خط جا شود" }
    }
    PanelReveal { id: panel; objectName: "panel"; y: 650; width: 50; height: 50 }
    ScaleAnim { id: scaleAnim; target: piece }
    ColorFade { id: colorFade; target: piece }
    CanvasGroupFade { id: fade; target: bubble }
}
