// A mark of the table: one of our own white drawings, found by its name or by the name of the font icon that it
// stands for; otherwise an icon of the font, or a picture by its address.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Item {
    id: mark

    property string name
    property real size: 20
    // Only an icon of the font takes it; the drawings are white.
    property color color: "white"

    readonly property var drawings: ({
        "skull": "skull", "pistol": "pistol", "bomb": "bomb", "rope": "rope", "coffin": "coffin", "hand": "hand",
        "target": "target", "shield": "shield", "stethoscope": "heal", "crosshairs-gps": "scope", "lock": "lock",
        "magnify": "magnify", "volume-off": "mute", "human-greeting": "handshake", "scale-balance": "scales",
        "grid": "bars", "bug": "spider", "link-variant": "cuffs", "check": "check", "gavel": "gavel",
        "sword": "sword", "flask": "flask", "eye": "eye", "pill": "pill", "wifi-off": "offline",
        "exit-to-app": "exit", "phone-in-talk": "phone", "crown": "crown", "incognito": "spy", "paw": "paw",
        "account-multiple": "team", "lips": "lips", "thumb-up": "thumb-up", "thumb-down": "thumb-down"
    })
    readonly property string drawing: drawings[name] ?? ""
    readonly property string picture: drawing !== "" ? "art/" + drawing + ".svg" : name.includes(":") ? name : ""

    implicitWidth: size
    implicitHeight: size

    Icon { anchors.centerIn: parent; visible: mark.picture === ""; name: visible ? mark.name : ""; size: mark.size; color: mark.color }
    Picture { anchors.fill: parent; visible: source != ""; source: mark.picture }
}
