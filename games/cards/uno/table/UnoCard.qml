// One card of our own drawing, read from its name: a colour word and a face, or a wild. Without a name, its back.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: card

    property string name
    readonly property var parts: name.split("_")
    readonly property string colorWord: parts.length > 1 ? parts[0] : ""
    readonly property string face: parts.length > 1 ? parts[1] : ""
    readonly property bool wild: face === "wild" || face === "wildDraw"
    readonly property var inks: ({ red: "#e2413b", green: "#2fa35a", blue: "#2b7fe0", yellow: "#f2b824" })
    readonly property color ink: wild || !name ? "#1d2233" : (inks[colorWord] || "#1d2233")
    readonly property string label: face === "draw" ? "+2" : face === "wildDraw" ? "+4" : face.length === 1 ? face : ""

    width: 52
    height: width * 1.5
    radius: width * 0.14
    color: "white"
    border.color: "#33000000"

    Rectangle {
        anchors { fill: parent; margins: card.width * 0.06 }
        radius: card.radius * 0.8
        color: card.ink

        // The white oval that carries the face.
        Rectangle {
            visible: card.name !== ""
            anchors.centerIn: parent
            width: parent.width * 0.82
            height: parent.height * 0.62
            radius: width / 2
            rotation: 28
            color: "white"
            opacity: card.wild ? 0.0 : 0.95
        }
        // Four quarters of colour on a wild.
        Canvas {
            visible: card.wild
            anchors.centerIn: parent
            width: parent.width * 0.8
            height: parent.height * 0.6
            rotation: 28
            onPaint: {
                const c = getContext("2d")
                const colours = ["#2b7fe0", "#f2b824", "#2fa35a", "#e2413b"]
                c.reset()
                for (let i = 0; i < 4; ++i) {
                    c.save()
                    c.translate(width / 2, height / 2)
                    c.scale(width / 2, height / 2)
                    c.beginPath()
                    c.moveTo(0, 0)
                    c.arc(0, 0, 1, i * Math.PI / 2, (i + 1) * Math.PI / 2)
                    c.closePath()
                    c.restore()
                    c.fillStyle = colours[i]
                    c.fill()
                }
            }
        }
        Text {
            visible: card.label !== ""
            anchors.centerIn: parent
            text: card.label
            color: card.wild ? "white" : card.ink
            style: card.wild ? Text.Outline : Text.Normal
            styleColor: "#1d2233"
            font { pixelSize: card.width * (card.label.length > 1 ? 0.42 : 0.56); bold: true; italic: true }
        }
        Canvas {
            visible: card.face === "skip" || card.face === "reverse"
            anchors.centerIn: parent
            width: card.width * 0.5
            height: width
            property string kind: card.face
            property color ink: card.ink
            onKindChanged: requestPaint()
            onInkChanged: requestPaint()
            onPaint: {
                const c = getContext("2d")
                const w = width
                c.reset()
                c.strokeStyle = ink
                c.fillStyle = ink
                c.lineWidth = w * 0.14
                if (kind === "skip") {
                    c.beginPath(); c.arc(w / 2, w / 2, w * 0.36, 0, Math.PI * 2); c.stroke()
                    c.beginPath(); c.moveTo(w * 0.25, w * 0.75); c.lineTo(w * 0.75, w * 0.25); c.stroke()
                } else {
                    for (const s of [1, -1]) {
                        const y = w / 2 - s * w * 0.16
                        c.beginPath(); c.moveTo(w / 2 - s * w * 0.3, y); c.lineTo(w / 2 + s * w * 0.18, y); c.stroke()
                        c.beginPath(); c.moveTo(w / 2 + s * w * 0.38, y); c.lineTo(w / 2 + s * w * 0.12, y - w * 0.16)
                        c.lineTo(w / 2 + s * w * 0.12, y + w * 0.16); c.closePath(); c.fill()
                    }
                }
            }
        }
        // The back: a gold oval on the dark ground.
        Rectangle {
            visible: card.name === ""
            anchors.centerIn: parent
            width: parent.width * 0.78
            height: parent.height * 0.5
            radius: width / 2
            rotation: 28
            color: Theme.goldDeep
            Text { anchors.centerIn: parent; rotation: -28; text: "★"; color: "white"; font.pixelSize: card.width * 0.3 }
        }
    }
    Text {
        visible: card.label !== ""
        x: card.width * 0.12
        y: card.width * 0.08
        text: card.label
        color: "white"
        font { pixelSize: card.width * 0.2; bold: true }
    }
}
