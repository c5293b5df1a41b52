// The home page: the current tab over the bar of tabs.
import QtQuick
import Pelmix.Ui
import Pelmix.Shell

Rectangle {
    id: home

    required property HomePage presenter

    color: Theme.ground

    Item {
        anchors { top: parent.top; bottom: bar.top; left: parent.left; right: parent.right }

        Repeater {
            model: home.presenter.tabs

            ScreenView {
                required property Presenter tab
                screen: tab
            }
        }
    }
    Rectangle {
        id: bar
        objectName: "tabs"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 64
        color: Theme.card

        Divider {}
        Row {
            anchors.fill: parent

            Repeater {
                model: home.presenter.tabs

                TapArea {
                    id: button

                    required property string key
                    required property string label
                    required property string glyph
                    required property int badge
                    required property int secondBadge
                    required property Presenter tab
                    readonly property bool current: tab !== null && tab.active

                    objectName: key
                    width: bar.width / home.presenter.tabs.count
                    height: bar.height
                    onClicked: home.presenter.GetPage(key)

                    Rectangle {
                        id: pill
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 7
                        width: 58
                        height: 30
                        radius: 15
                        color: Theme.alpha(Theme.gold, button.current ? 0.18 : 0)
                        Behavior on color { ColorAnimation { duration: Theme.quick } }

                        Icon { anchors.centerIn: parent; name: button.glyph; color: button.current ? Theme.gold : Theme.muted }
                        Badge { objectName: "badge"; anchors { right: parent.right; top: parent.top; topMargin: -3 } count: button.badge }
                        Badge {
                            objectName: "secondBadge"
                            anchors { left: parent.left; top: parent.top; topMargin: -3 }
                            count: button.secondBadge
                            color: Theme.turquoise
                            ink: Theme.ground
                        }
                    }
                    Label {
                        anchors.top: pill.bottom
                        width: parent.width
                        text: button.label
                        size: Theme.caption
                        bold: button.current
                        centered: true
                        color: button.current ? Theme.gold : Theme.muted
                    }
                }
            }
        }
    }
}
