// The touch canvas: every finger goes to the stage, which sorts it onto the stick, a button or the look; drawn are
// the stick with its knob and the buttons of the group the player is in (on foot, a car, a helicopter), lit while
// held. The first touch shows it, for the matches after too; a mouse passes through to the scene.
import QtQuick
import Pelmix.Shooter

Item {
    id: canvas

    required property ShooterStage stage
    readonly property var touch: stage.touch.canvas || ({})
    // Nothing to steer while the kill camera shows the killer: its panel takes the taps.
    readonly property bool live: touch.shown === true && !stage.hud.killCamera
    readonly property bool drawn: stage.touch.enabled && live

    onWidthChanged: stage.touch.setCanvasSize(width, height)
    onHeightChanged: stage.touch.setCanvasSize(width, height)
    Component.onCompleted: stage.touch.setCanvasSize(width, height)

    // Each finger's last place on the canvas: its motion is measured here, in the canvas's own units, whichever
    // way the match is turned in the window.
    property var lastPlaces: ({})

    function send(points, phase) {
        const list = [];
        for (let i = 0; i < points.length; ++i) {
            const p = points[i];
            const last = lastPlaces[p.pointId];
            const moved = phase === 1 && last !== undefined;
            list.push({id: p.pointId, x: p.x, y: p.y, dx: moved ? p.x - last.x : 0, dy: moved ? p.y - last.y : 0});
            if (phase >= 3)
                delete lastPlaces[p.pointId];
            else
                lastPlaces[p.pointId] = {x: p.x, y: p.y};
        }
        canvas.stage.touch.feed(list, phase);
    }

    MultiPointTouchArea {
        anchors.fill: parent
        enabled: canvas.live
        mouseEnabled: false
        maximumTouchPoints: 5
        onPressed: points => {
            if (!canvas.stage.touch.enabled)
                canvas.stage.touch.setControls(true);
            canvas.send(points, 0);
        }
        onUpdated: points => canvas.send(points, 1)
        onReleased: points => canvas.send(points, 3)
        onCanceled: points => canvas.send(points, 4)
    }

    // The stick: its ring, and the knob where the finger holds it.
    Item {
        objectName: "stick"
        readonly property var stick: canvas.touch.stick || ({})
        visible: canvas.drawn && stick.size !== undefined
        // As faint as the player made it in the editor.
        opacity: stick.opacity === undefined ? 1 : stick.opacity
        x: (stick.x || 0) - (stick.size || 0) / 2
        y: (stick.y || 0) - (stick.size || 0) / 2
        width: stick.size || 0
        height: width
        // Both images in the stick's colour, which fades to the pressed one while a finger holds it.
        readonly property color tint: stick.color || "#aae0e6ec"
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "#33141a20"
            border.color: parent.tint
            border.width: 2
        }
        Rectangle {
            width: parent.width * 0.42
            height: width
            radius: width / 2
            x: (parent.width - width) / 2 + (parent.stick.dx || 0)
            y: (parent.height - height) / 2 + (parent.stick.dy || 0)
            color: parent.tint
            border.color: "white"
        }
    }

    Repeater {
        model: canvas.drawn ? canvas.touch.controls : []
        delegate: Rectangle {
            id: button
            required property var modelData
            objectName: "control:" + key
            readonly property string key: modelData.key
            readonly property bool held: modelData.held === true
            readonly property color ink: held ? "#141a20" : "white"
            opacity: modelData.opacity === undefined ? 1 : modelData.opacity
            x: modelData.x - width / 2
            y: modelData.y - height / 2
            width: modelData.size
            height: width
            radius: width / 2
            color: held ? "#e0b040" : key === "fire" || key === "heli-gun" || key === "turret-fire" ? "#66a02020" : "#55141a20"
            border.color: held ? "#fff0c0" : "#aaffffff"
            border.width: 2

            Canvas {
                id: icon
                objectName: "icon"
                anchors.centerIn: parent
                width: parent.width * 0.56
                height: width
                property color ink: button.ink
                // The talk button's microphone, open or closed, as the team voice's icon says.
                property string glyph: button.modelData.icon || ""
                onInkChanged: requestPaint()
                onGlyphChanged: requestPaint()
                onPaint: {
                    const g = getContext("2d");
                    g.reset();
                    const w = width, h = height, c = w / 2;
                    g.strokeStyle = ink;
                    g.fillStyle = ink;
                    g.lineWidth = Math.max(2, w / 12);
                    g.lineCap = "round";
                    g.lineJoin = "round";
                    const line = (x1, y1, x2, y2) => { g.beginPath(); g.moveTo(x1, y1); g.lineTo(x2, y2); g.stroke(); };
                    const tri = (pts) => { g.beginPath(); g.moveTo(pts[0], pts[1]); g.lineTo(pts[2], pts[3]); g.lineTo(pts[4], pts[5]); g.closePath(); g.fill(); };
                    switch (button.key) {
                    case "fire":
                    case "heli-gun":
                    case "turret-fire":
                        g.beginPath(); g.arc(c, c, w * 0.3, 0, 2 * Math.PI); g.stroke();
                        line(c, 0, c, w * 0.3); line(c, w * 0.7, c, w); line(0, c, w * 0.3, c); line(w * 0.7, c, w, c);
                        break;
                    case "aim":
                    case "turret-zoom":
                        g.beginPath(); g.arc(c, c, w * 0.42, 0, 2 * Math.PI); g.stroke();
                        g.beginPath(); g.arc(c, c, w * 0.08, 0, 2 * Math.PI); g.fill();
                        break;
                    case "reload":
                        g.beginPath(); g.arc(c, c, w * 0.36, -Math.PI * 0.3, Math.PI * 1.4); g.stroke();
                        tri([w * 0.72, 0, w * 0.98, w * 0.3, w * 0.6, w * 0.36]);
                        break;
                    case "jump":
                    case "lift":
                        tri([c, 0, w, w * 0.55, 0, w * 0.55]);
                        g.fillRect(w * 0.35, w * 0.55, w * 0.3, w * 0.4);
                        break;
                    case "crouch":
                    case "descend":
                        tri([c, w, w, w * 0.45, 0, w * 0.45]);
                        g.fillRect(w * 0.35, w * 0.05, w * 0.3, w * 0.4);
                        break;
                    case "interact":
                        // An open hand: the palm, four fingers and the thumb.
                        g.fillRect(w * 0.25, w * 0.5, w * 0.5, w * 0.42);
                        for (let f = 0; f < 4; ++f)
                            g.fillRect(w * (0.25 + f * 0.13), w * (0.12 + (f === 0 || f === 3 ? 0.08 : 0)), w * 0.1, w * 0.42);
                        g.fillRect(w * 0.08, w * 0.45, w * 0.17, w * 0.1);
                        break;
                    case "weapon-left":
                        tri([w * 0.15, c, w * 0.8, w * 0.1, w * 0.8, w * 0.9]);
                        break;
                    case "weapon-right":
                        tri([w * 0.85, c, w * 0.2, w * 0.1, w * 0.2, w * 0.9]);
                        break;
                    case "pause":
                        g.fillRect(w * 0.2, w * 0.15, w * 0.2, w * 0.7);
                        g.fillRect(w * 0.6, w * 0.15, w * 0.2, w * 0.7);
                        break;
                    case "chat":
                        g.beginPath();
                        g.moveTo(w * 0.1, w * 0.15); g.lineTo(w * 0.9, w * 0.15); g.lineTo(w * 0.9, w * 0.7);
                        g.lineTo(w * 0.45, w * 0.7); g.lineTo(w * 0.2, w * 0.92); g.lineTo(w * 0.25, w * 0.7);
                        g.lineTo(w * 0.1, w * 0.7); g.closePath(); g.stroke();
                        break;
                    case "talk":
                        g.fillRect(w * 0.36, 0, w * 0.28, w * 0.58);
                        g.beginPath(); g.arc(c, w * 0.42, w * 0.3, 0, Math.PI); g.stroke();
                        line(c, w * 0.72, c, w * 0.95);
                        if (glyph === "mic-closed") {
                            // Struck through, with a gap cut round the stroke.
                            g.globalCompositeOperation = "destination-out";
                            g.lineWidth = Math.max(4, w / 5);
                            line(w * 0.08, w * 0.08, w * 0.92, w * 0.92);
                            g.globalCompositeOperation = "source-over";
                            g.lineWidth = Math.max(2, w / 12);
                            line(w * 0.08, w * 0.08, w * 0.92, w * 0.92);
                        }
                        break;
                    case "kit":
                        g.fillRect(w * 0.38, w * 0.12, w * 0.24, w * 0.76);
                        g.fillRect(w * 0.12, w * 0.38, w * 0.76, w * 0.24);
                        break;
                    case "view":
                    case "turret-view":
                        // An eye.
                        g.beginPath();
                        g.moveTo(0, c);
                        g.quadraticCurveTo(c, w * 0.05, w, c);
                        g.quadraticCurveTo(c, w * 0.95, 0, c);
                        g.closePath();
                        g.stroke();
                        g.beginPath(); g.arc(c, c, w * 0.16, 0, 2 * Math.PI); g.fill();
                        break;
                    case "scoreboard":
                        for (let row = 0; row < 3; ++row) {
                            g.fillRect(0, w * (0.12 + row * 0.3), w * 0.2, w * 0.16);
                            g.fillRect(w * 0.3, w * (0.12 + row * 0.3), w * 0.7, w * 0.16);
                        }
                        break;
                    case "handbrake":
                        g.beginPath(); g.arc(c, c, w * 0.42, 0, 2 * Math.PI); g.stroke();
                        g.font = "bold " + Math.round(w * 0.5) + "px sans-serif";
                        g.textAlign = "center";
                        g.textBaseline = "middle";
                        g.fillText("P", c, c);
                        break;
                    case "exit":
                        g.strokeRect(w * 0.1, w * 0.1, w * 0.45, w * 0.8);
                        line(w * 0.4, c, w * 0.95, c);
                        tri([w, c, w * 0.72, w * 0.3, w * 0.72, w * 0.7]);
                        break;
                    }
                }
            }
        }
    }
}
