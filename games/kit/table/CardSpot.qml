// A named place that cards fly from or to: a seat, the deck, a place in the trick, a pile of tricks. Put it where the
// place is and size it as a card lying there; it tells the motion where its centre is in the pixels of `over`, the
// CardLayer.
import QtQuick
import Pelmix.Kit

Item {
    id: spot

    required property CardMotion motion
    required property Item over
    required property string name
    property real tilt: 0

    function report() {
        if (!over)
            return
        const centre = mapToItem(over, width / 2, height / 2)
        motion.SetSpot(name, centre.x, centre.y, tilt, width)
    }

    width: 60
    height: width * 1.4
    onXChanged: report()
    onYChanged: report()
    onWidthChanged: report()
    onTiltChanged: report()
    onNameChanged: report()
    Component.onCompleted: report()

    // Whatever resizes the table moves the place, so it is measured again once everything has settled.
    Connections {
        target: spot.over
        function onWidthChanged() { Qt.callLater(spot.report) }
        function onHeightChanged() { Qt.callLater(spot.report) }
    }
    Connections {
        target: spot.parent
        function onXChanged() { spot.report() }
        function onYChanged() { spot.report() }
        function onWidthChanged() { spot.report() }
        function onHeightChanged() { spot.report() }
    }
}
