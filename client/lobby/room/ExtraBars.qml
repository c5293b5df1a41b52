// The bars that features have added to a room, one under the other.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Column {
    id: bars

    required property RoomExtras extras

    Repeater {
        model: bars.extras.bars

        Item {
            id: slot

            required property Presenter modelData

            width: bars.width
            height: view.item ? view.item.implicitHeight : 0
            visible: modelData.active

            ScreenView { id: view; screen: slot.modelData }
        }
    }
}
