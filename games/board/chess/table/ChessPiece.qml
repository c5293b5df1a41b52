// One chess piece, drawn from its outline in the colours of the chosen set.
import QtQuick
import QtQuick.Shapes

Item {
    id: piece

    property string letter     // "K", "Q", "R", "B", "N" or "P"
    property bool white: true
    property var set: ({ whiteBody: "#ffffff", whiteLine: "#333333", blackBody: "#333333", blackLine: "#000000" })
    readonly property color body: white ? set.whiteBody : set.blackBody
    readonly property color line: white ? set.whiteLine : set.blackLine

    // On a 100 x 100 grid; every piece stands on the same foot.
    readonly property string foot: "M 20 90 L 80 90 L 80 84 Q 80 78 74 78 L 26 78 Q 20 78 20 84 Z "
    readonly property var outlines: ({
        "P": "M 50 17 A 12 12 0 1 1 49.9 17 Z M 36 78 Q 38 58 43 47 L 57 47 Q 62 58 64 78 Z",
        "R": "M 33 78 L 36 42 L 64 42 L 67 78 Z M 28 42 L 28 20 L 37 20 L 37 28 L 45 28 L 45 20 L 55 20 "
             + "L 55 28 L 63 28 L 63 20 L 72 20 L 72 42 Z",
        "B": "M 50 14 C 63 25 67 40 60 54 L 40 54 C 33 40 37 25 50 14 Z M 50 4 A 5 5 0 1 1 49.9 4 Z "
             + "M 39 78 Q 43 64 43 56 L 57 56 Q 57 64 61 78 Z",
        "N": "M 30 78 C 30 62 39 54 44 46 C 36 48 29 52 24 46 C 19 39 31 27 42 19 L 45 8 L 52 17 "
             + "C 69 21 76 42 71 78 Z",
        "Q": "M 27 60 L 20 26 L 36 44 L 41 18 L 50 42 L 59 18 L 64 44 L 80 26 L 73 60 Z "
             + "M 32 78 L 34 60 L 66 60 L 68 78 Z M 20 17 A 5 5 0 1 1 19.9 17 Z M 41 9 A 5 5 0 1 1 40.9 9 Z "
             + "M 59 9 A 5 5 0 1 1 58.9 9 Z M 80 17 A 5 5 0 1 1 79.9 17 Z",
        "K": "M 46 4 L 54 4 L 54 12 L 62 12 L 62 20 L 54 20 L 54 28 L 46 28 L 46 20 L 38 20 L 38 12 L 46 12 Z "
             + "M 28 62 C 22 44 34 32 50 37 C 66 32 78 44 72 62 Z M 32 78 L 34 62 L 66 62 L 68 78 Z"
    })
    // The details drawn in the outline's colour.
    readonly property var marks: ({
        "B": "M 47 30 L 53 30 L 53 42 L 47 42 Z",
        "N": "M 42 27 A 3 3 0 1 1 41.9 27 Z",
        "K": "M 36 52 L 64 52 L 64 55 L 36 55 Z",
        "Q": "M 36 52 L 64 52 L 64 55 L 36 55 Z"
    })

    visible: letter !== ""

    Shape {
        width: 100
        height: 100
        scale: Math.min(piece.width, piece.height) / 100
        transformOrigin: Item.TopLeft
        x: (piece.width - Math.min(piece.width, piece.height)) / 2

        ShapePath {
            fillColor: piece.body
            strokeColor: piece.line
            strokeWidth: 3.5
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: piece.foot + (piece.outlines[piece.letter] || "") }
        }
        ShapePath {
            fillColor: piece.line
            strokeColor: "transparent"
            PathSvg { path: piece.marks[piece.letter] || "M 0 0" }
        }
    }
}
