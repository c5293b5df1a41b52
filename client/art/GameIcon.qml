// A game's icon, by its room type key.
import QtQuick
import Pelmix.Ui
import Pelmix.Art

Picture {
    property string game
    property real size: 56

    width: size
    height: size
    source: GameArt.iconOf(game)
}
