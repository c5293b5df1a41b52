// The sniper's scope: the lens in the middle of a black screen, its fine cross with range marks and a dark rim, faded
// in and out with the scope.
import QtQuick
import Pelmix.Shooter

Item {
    id: scope
    objectName: "scope"

    required property ShooterStage stage
    readonly property var state: stage.hud.widgets.scope || ({})
    readonly property real lens: Math.min(width, height) * 0.9

    opacity: state.alpha ?? 0

    // Black around the lens: a ring as thick as the screen is wide round the circle, and the screen's sides.
    Rectangle {
        anchors.centerIn: parent
        width: scope.lens + 2 * scope.width
        height: width
        radius: width / 2
        color: "transparent"
        border.color: "black"
        border.width: scope.width
    }
    Rectangle {
        anchors.centerIn: parent
        width: scope.lens + 6
        height: width
        radius: width / 2
        color: "transparent"
        border.color: "#202428"
        border.width: 10
    }
    // The cross: thick bars toward the rim, a fine line at the centre.
    Repeater {
        model: 4
        delegate: Rectangle {
            required property int index
            readonly property bool across: index < 2
            readonly property real reach: scope.lens / 2 - scope.lens * 0.12
            x: across ? (index === 0 ? scope.width / 2 - scope.lens / 2 : scope.width / 2 + scope.lens * 0.12)
                      : scope.width / 2 - 2
            y: across ? scope.height / 2 - 2
                      : (index === 2 ? scope.height / 2 - scope.lens / 2 : scope.height / 2 + scope.lens * 0.12)
            width: across ? reach : 4
            height: across ? 4 : reach
            color: "black"
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: scope.lens * 0.24
        height: 1
        color: "black"
    }
    Rectangle {
        anchors.centerIn: parent
        width: 1
        height: scope.lens * 0.24
        color: "black"
    }
    // The range marks below the centre.
    Repeater {
        model: 4
        delegate: Rectangle {
            required property int index
            x: scope.width / 2 - width / 2
            y: scope.height / 2 + scope.lens * 0.025 * (index + 1)
            width: scope.lens * (0.03 - index * 0.005)
            height: 1
            color: "black"
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 3
        height: 3
        radius: 1.5
        color: "#d03020"
    }
    // How far what the lens is on lies, beside the range marks.
    Text {
        objectName: "distance"
        x: scope.width / 2 + scope.lens * 0.045
        y: scope.height / 2 + scope.lens * 0.03
        visible: text !== ""
        text: scope.state.distance ?? ""
        textFormat: Text.RichText
        color: "#f2f2f2"
        style: Text.Outline
        styleColor: "#10161a"
        font.pixelSize: Math.max(14, scope.lens * 0.04)
        font.bold: true
    }
}
