// The master's regions, the chosen one marked; the lobby's confirmation window asks before another is chosen.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Lobby

Plate {
    id: selector

    required property ZorvRegionSelector presenter

    objectName: "regions"
    width: 260
    height: 70 + list.count * 50
    colors: [Theme.card, Theme.sunken]

    Label {
        id: heading
        anchors { top: parent.top; right: parent.right; margins: 12 }
        text: "منطقه‌ی سرور"
        size: Theme.body
        bold: true
    }
    ListView {
        id: list
        anchors { top: heading.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
        spacing: 6
        interactive: false
        model: selector.presenter.regions

        delegate: TapArea {
            required property string modelData
            required property int index
            readonly property bool chosen: modelData === selector.presenter.selected
            objectName: "region" + index
            width: list.width
            height: 44
            onClicked: selector.presenter.ChangeServerCloud(modelData)

            Plate {
                anchors.fill: parent
                radius: 10
                colors: parent.chosen ? [Theme.raised, Theme.raised] : [Theme.sunken, Theme.sunken]
            }
            Rectangle {
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                width: 12; height: 12; radius: 6
                color: parent.chosen ? Theme.turquoise : "transparent"
                border { width: 2; color: parent.chosen ? Theme.turquoise : Theme.faint }
            }
            Label {
                anchors { right: parent.right; rightMargin: 34; verticalCenter: parent.verticalCenter }
                text: selector.presenter.title(parent.modelData)
                size: Theme.body
            }
        }
    }
}
