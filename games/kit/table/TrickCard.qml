// One seat's place in the trick. A card flies in from `origin`, and leaves towards `destination` when it is taken away.
// Both are offsets from the card's own place. The app's timed notices keep clear of the place, empty or not, so that
// the trick a player must read is never hidden, and a card played later never lands under one.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit

Item {
    id: place

    property string card
    property point origin
    property point destination
    property real tilt: 0

    function follow() {
        leave.stop()
        arrive.stop()
        if (card !== "") {
            face.card = card
            arrive.start()
        } else if (face.visible) {
            leave.start()
        }
    }

    width: 68
    height: face.height
    onCardChanged: follow()

    NoticeClear {}

    PlayingCard {
        id: face
        objectName: "card:" + card
        width: place.width
        opacity: 0
        visible: opacity > 0
    }
    ParallelAnimation {
        id: arrive
        NumberAnimation { target: face; property: "x"; from: place.origin.x; to: 0; duration: Theme.smooth; easing.type: Easing.OutCubic }
        NumberAnimation { target: face; property: "y"; from: place.origin.y; to: 0; duration: Theme.smooth; easing.type: Easing.OutCubic }
        NumberAnimation { target: face; property: "rotation"; from: place.tilt - 35; to: place.tilt; duration: Theme.smooth; easing.type: Easing.OutCubic }
        NumberAnimation { target: face; properties: "opacity,scale"; from: 0.6; to: 1; duration: Theme.quick }
    }
    ParallelAnimation {
        id: leave
        NumberAnimation { target: face; property: "x"; to: place.destination.x; duration: 320; easing.type: Easing.InCubic }
        NumberAnimation { target: face; property: "y"; to: place.destination.y; duration: 320; easing.type: Easing.InCubic }
        NumberAnimation { target: face; properties: "opacity,scale"; to: 0; duration: 340; easing.type: Easing.InQuart }
    }
}
