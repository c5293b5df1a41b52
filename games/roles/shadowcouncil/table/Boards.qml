// The Fascist board of the game's size, with the power of each slot, and the Liberal board with its election tracker.
import QtQuick
import Pelmix.Ui
import Pelmix.ShadowCouncil

Column {
    id: boards

    required property ShadowCouncilTable presenter
    // By board: the power that each of the six slots gives, "win" for the last.
    readonly property var powers: [["", "", "eye", "target", "gavel", "crown"],
                                   ["", "magnify", "account-star", "target", "gavel", "crown"],
                                   ["magnify", "magnify", "account-star", "target", "gavel", "crown"]]
    readonly property real slotWidth: Math.min(52, (width - 24) / 6 - 4)

    spacing: 6

    Repeater {
        model: 3

        Plate {
            id: fascistBoard
            required property int index
            objectName: "fascistBoard" + index
            visible: index === boards.presenter.board
            width: boards.width
            height: boards.slotWidth * 1.25 + 14
            radius: 12
            colors: ["#5a1c1c", "#3a1010"]
            borderColor: "#9e3a32"
            thickness: 1

            Row {
                anchors.centerIn: parent
                spacing: 4
                LayoutMirroring.enabled: true

                Repeater {
                    model: 6

                    Item {
                        required property int index
                        objectName: "fascistSlot" + index
                        width: boards.slotWidth
                        height: boards.slotWidth * 1.25

                        Rectangle {
                            anchors.fill: parent
                            radius: 7
                            color: "transparent"
                            border.color: Theme.alpha("#ffb3a8", 0.45)
                        }
                        Icon {
                            anchors.centerIn: parent
                            visible: boards.powers[fascistBoard.index][parent.index] !== ""
                            name: boards.powers[fascistBoard.index][parent.index]
                            size: 20
                            color: Theme.alpha("#ffb3a8", 0.6)
                        }
                        PolicyCard { objectName: "lit"; anchors.fill: parent; visible: parent.index < boards.presenter.fascistLit; party: "Fascist" }
                    }
                }
            }
        }
    }
    Plate {
        objectName: "liberalBoard"
        width: boards.width
        height: boards.slotWidth * 1.25 + 14
        radius: 12
        colors: ["#183a6b", "#0f2547"]
        borderColor: "#3f6fb8"
        thickness: 1

        Row {
            // Mirrored, so the slots fill from the right and the tracker keeps the left.
            anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 10 }
            spacing: 4
            LayoutMirroring.enabled: true

            Repeater {
                model: 5

                Item {
                    required property int index
                    objectName: "liberalSlot" + index
                    width: boards.slotWidth
                    height: boards.slotWidth * 1.25

                    Rectangle { anchors.fill: parent; radius: 7; color: "transparent"; border.color: Theme.alpha("#b8d4ff", 0.45) }
                    Icon { anchors.centerIn: parent; visible: parent.index === 4; name: "trophy"; size: 20; color: Theme.alpha("#b8d4ff", 0.6) }
                    PolicyCard { objectName: "lit"; anchors.fill: parent; visible: parent.index < boards.presenter.liberalLit; party: "Liberal" }
                }
            }
        }
        Column {
            anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 12 }
            spacing: 4

            Label { text: "آشوب"; size: 11; color: Theme.muted }
            Row {
                objectName: "tracker"
                spacing: 4
                LayoutMirroring.enabled: true

                Repeater {
                    model: boards.presenter.pins

                    Rectangle {
                        required property int index
                        required property int modelData
                        objectName: "pin" + index
                        width: 12
                        height: 12
                        radius: 6
                        color: modelData === 1 ? Theme.danger : modelData === 2 ? Theme.success : "transparent"
                        border.color: "#b8d4ff"
                    }
                }
            }
            Row {
                objectName: "veto"
                visible: boards.presenter.vetoIcon
                spacing: 3
                Icon { name: "block-helper"; size: 14; color: Theme.goldLight }
                Label { text: "حق وتو"; size: 11; color: Theme.goldLight }
            }
        }
    }
}
