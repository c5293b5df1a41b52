// A coin that flies to a counter: each frame it covers the presenter's speed times the frame's time of the way left,
// shrinking towards the end scale, and it is gone once it is within 20 pixels.
import QtQuick
import Pelmix.Ui

Picture {
    id: coin

    required property point start
    required property point target
    required property real speed
    required property real endScale
    readonly property real startDistance: Math.hypot(target.x - start.x, target.y - start.y)
    readonly property real nearEnough: 20
    // Seconds since it left.
    property real flown: 0
    readonly property real remaining: Math.exp(-speed * flown)
    signal arrived

    width: 28
    height: 28
    source: "art/coin.svg"
    x: target.x + (start.x - target.x) * remaining - width / 2
    y: target.y + (start.y - target.y) * remaining - height / 2
    scale: endScale + (1 - endScale) * remaining

    Component.onCompleted: {
        if (startDistance <= nearEnough)
            arrived()
        else
            flight.start()
    }
    NumberAnimation {
        id: flight
        target: coin
        property: "flown"
        to: Math.log(coin.startDistance / coin.nearEnough) / coin.speed
        duration: to * 1000
        onFinished: coin.arrived()
    }
}
