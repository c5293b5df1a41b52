// A rounded box shaded through its `colors`, with smooth corners on every renderer. Use it in place of a gradient.
import QtQuick
import Pelmix.Ui

RoundedSprite {
    radius: Theme.radius
    pixelScale: Stage.pixelScale
}
