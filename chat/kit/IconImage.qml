// The chat's and the music player's icons by kind, drawn from the app's one icon set.
import QtQuick
import Pelmix.Ui
import Pelmix.ChatKit

Icon {
    property int kind: IconKind.Play

    name: IconKind.nameOf(kind)
    // Sending points along the reading direction.
    rotation: kind === IconKind.Send && LayoutMirroring.enabled ? 180 : 0
}
