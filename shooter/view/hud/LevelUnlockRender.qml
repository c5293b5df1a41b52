// One thing a level opens: its picture, its name and the level; faded and locked until the player reaches it.
import QtQuick

Row {
    id: entry

    property var unlock: ({})
    readonly property bool locked: unlock.locked === true
    readonly property var parts: (unlock.preview || "").split(/[|,]/)

    spacing: 8
    opacity: entry.unlock.opacity ?? 1
    // Its picture, by what it is: a swatch of a camouflage, an emblem's disc, a card's two colours, an operator's
    // figure, a weapon's initial.
    Rectangle {
        objectName: "levelIconImg"
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 20
        radius: entry.unlock.kind === "emblem" ? 10 : 3
        color: {
            const kind = entry.unlock.kind;
            if (kind === "camo") return entry.parts[0] || "#5a5f66";
            if (kind === "emblem") return entry.parts[1] || "#1e3a5f";
            if (kind === "card") return entry.parts[0] || "#23324a";
            return "#2a3440";
        }
        border.color: "#50ffffff"
        gradient: entry.unlock.kind === "card" ? cardColours : null
        Gradient {
            id: cardColours
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: entry.parts[0] || "#23324a" }
            GradientStop { position: 1; color: entry.parts[1] || entry.parts[0] || "#3f5f8a" }
        }
        Text {
            visible: entry.unlock.kind === "weapon" || entry.unlock.kind === "operator"
            anchors.centerIn: parent
            text: (entry.unlock.name || "").charAt(0).toUpperCase()
            color: "#e0b040"
            font.pixelSize: 12
            font.bold: true
        }
    }
    Text {
        objectName: "nameText"
        anchors.verticalCenter: parent.verticalCenter
        width: 150
        elide: Text.ElideRight
        text: entry.unlock.name || ""
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 13
        font.bold: true
    }
    Text {
        objectName: "levelText"
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        text: entry.unlock.level || ""
        color: "#e0b040"
        font.pixelSize: 12
    }
    // A padlock while locked, a tick once open.
    Canvas {
        id: lock
        objectName: "lockUI"
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 16
        onPaint: {
            const g = getContext("2d");
            g.reset();
            g.strokeStyle = g.fillStyle = entry.locked ? "#ff8a70" : "#8be08b";
            g.lineWidth = 2;
            if (entry.locked) {
                g.fillRect(1, 7, 12, 9);
                g.beginPath();
                g.arc(7, 7, 4, Math.PI, 0);
                g.stroke();
            } else {
                g.beginPath();
                g.moveTo(1, 9);
                g.lineTo(5, 13);
                g.lineTo(13, 3);
                g.stroke();
            }
        }
        Connections {
            target: entry
            function onLockedChanged() { lock.requestPaint(); }
        }
    }
}
