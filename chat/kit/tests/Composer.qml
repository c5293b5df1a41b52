import QtQuick
import Pelmix.Ui
import Pelmix.ChatKit

Page {
    id: page

    required property ToastManager presenter

    title: "گفتگو"
    onBack: keeper.release()
    overlays: ScreenView { screen: page.presenter }
    footer: TextField { id: composer; objectName: "composer"; width: parent.width; placeholder: keeper.placeholderLogical }

    ChatInputFocusController { id: keeper; input: composer.input }
    ChatKeyboardLift { objectName: "lift"; keyboardHeightPx: 900 }
    Column {
        anchors { fill: parent; margins: Theme.margin }
        spacing: Theme.gap

        TextField { objectName: "search"; width: parent.width; icon: IconKind.nameOf(IconKind.Search) }
        NameLabel { objectName: "name"; width: 180; size: 20; text: "مریم‌السادات حسینی‌نژاد اصفهانی" }
        Flow {
            width: parent.width
            spacing: 18

            Repeater {
                model: IconKind.NavClans + 1
                IconImage { required property int index; kind: index; size: 30 }
            }
        }
    }
}
