import QtQuick
import Pelmix.Kit

Item {
    anchors.fill: parent

    TurnRing { objectName: "ring"; anchors.centerIn: parent; width: 60; height: 60; thickness: 6; seconds: 10; secondsLeft: 10; filled: true }
}
