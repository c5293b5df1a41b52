// The app's one look: colours, sizes and timings. Screens use these names and no literal colours of their own.
pragma Singleton
import QtQuick

QtObject {
    readonly property color ground: "#0b1426"
    readonly property color sunken: "#0d182d"
    readonly property color card: "#18263f"
    readonly property color raised: "#233556"
    readonly property color line: "#2c4066"
    readonly property color header: "#16305c"
    readonly property color scrim: "#b8040914"

    readonly property color text: "#f4f6fb"
    readonly property color muted: "#9fb0cc"
    readonly property color faint: "#667a9e"

    readonly property color gold: "#f5b942"
    readonly property color goldLight: "#ffd777"
    readonly property color goldDeep: "#e09a1f"
    readonly property color inkOnGold: "#2b1c02"
    readonly property color turquoise: "#2fd3c4"
    readonly property color success: "#48cf82"
    readonly property color danger: "#f0566a"
    readonly property color info: "#5aa9ff"
    readonly property color felt: "#17744f"
    readonly property color feltDeep: "#0b4531"
    readonly property color squareLight: "#ecd9b4"
    readonly property color squareDark: "#a8754c"

    readonly property int radius: 14
    readonly property int margin: 16
    readonly property int gap: 10
    readonly property int touch: 44

    readonly property int caption: 12
    readonly property int small: 13
    readonly property int body: 15
    readonly property int title: 18
    readonly property int display: 26

    readonly property int quick: 120
    readonly property int smooth: 260

    readonly property var accents: ["#e8697d", "#e8933f", "#3fae7a", "#2aa9b8", "#4f8ff0", "#8b74ea", "#cf67c0"]

    // The base may be a colour or its name ("#22D04B", "white"): a name handed to a parameter typed as a colour
    // reaches it as black, so it is read here.
    function alpha(base, opacity: real): color {
        const c = Qt.darker(base, 1.0)
        return Qt.rgba(c.r, c.g, c.b, opacity)
    }

    // The same name always gets the same accent, on every client.
    function accentOf(name: string): color {
        let sum = 0
        for (let i = 0; i < name.length; ++i)
            sum = (sum * 31 + name.charCodeAt(i)) % 9973
        return accents[sum % accents.length]
    }
}
