// The operators: a panel a team with the operator kept for it and the favourite team's star; a panel pressed shows
// that team's operators, the locked ones with their price, and the one under the finger large.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Operators

Page {
    id: page

    required property PlayerSelectorLobby presenter
    // A card that opens under a pointer that stands still is not pointed at: the large figure keeps the highlighted
    // card's operator until the pointer moves.
    property bool pointerMoved: false
    readonly property int shownWindow: presenter.window
    onShownWindowChanged: pointerMoved = false

    title: "اپراتورها"
    subtitle: presenter.window === 1 ? presenter.current.teamName + "  ·  " + presenter.count : ""
    onBack: presenter.window === 1 ? presenter.back() : presenter.Hide()

    // A figure in the operator's colours.
    component Figure: Item {
        property var look: ({})
        property real size: 1
        width: 60 * size
        height: 130 * size
        Rectangle { x: 19 * parent.size; y: 0; width: 22 * parent.size; height: 24 * parent.size; radius: 4; color: parent.look.skin || "gray" }
        Rectangle { x: 10 * parent.size; y: 27 * parent.size; width: 40 * parent.size; height: 48 * parent.size; radius: 3; color: parent.look.torso || "gray" }
        Rectangle { x: 0; y: 29 * parent.size; width: 9 * parent.size; height: 44 * parent.size; radius: 3; color: parent.look.torso || "gray" }
        Rectangle { x: 51 * parent.size; y: 29 * parent.size; width: 9 * parent.size; height: 44 * parent.size; radius: 3; color: parent.look.torso || "gray" }
        Rectangle { x: 12 * parent.size; y: 77 * parent.size; width: 16 * parent.size; height: 53 * parent.size; radius: 3; color: parent.look.legs || "gray" }
        Rectangle { x: 32 * parent.size; y: 77 * parent.size; width: 16 * parent.size; height: 53 * parent.size; radius: 3; color: parent.look.legs || "gray" }
    }

    // The operator's figures, a bar each: health, walking speed, regeneration and stealth.
    component Statistics: Column {
        id: statistics
        property var stats: ({})
        property color fill: Theme.gold
        property color track: "#33ffffff"
        property color label: Theme.muted
        spacing: 3
        Repeater {
            model: [{ key: "health", name: "HealthText", text: "سلامت" },
                    { key: "speed", name: "SpeedText", text: "سرعت" },
                    { key: "regeneration", name: "RegenerationText", text: "بازیابی" },
                    { key: "stealth", name: "stealthBar", text: "پنهان‌کاری" }]
            delegate: Row {
                id: line
                required property var modelData
                objectName: modelData.name
                visible: statistics.stats[modelData.key] !== undefined
                spacing: 6
                Text {
                    width: 52
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.modelData.text
                    color: statistics.label
                    font.pixelSize: 11
                }
                Rectangle {
                    width: statistics.width - 58
                    height: 5
                    radius: 2.5
                    anchors.verticalCenter: parent.verticalCenter
                    color: statistics.track
                    Rectangle {
                        width: parent.width * (statistics.stats[line.modelData.key] || 0)
                        height: parent.height
                        radius: parent.radius
                        color: statistics.fill
                    }
                }
            }
        }
    }

    // The windows cross-fade as they change.
    Item {
        anchors.fill: parent
        opacity: page.presenter.window === 0 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Row {
            // Upright in the middle; in a window turned on its side, where the page is as wide as tall and shows its
            // top, at the top.
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.width < parent.height * 0.8 ? (parent.height - height) / 2 : Theme.margin
            spacing: Theme.margin
            Repeater {
                model: page.presenter.teams
                delegate: Plate {
                    id: panel
                    required property var modelData
                    objectName: "team" + modelData.team
                    width: (page.width - 3 * Theme.margin) / 2
                    height: 300
                    colors: [Theme.raised, Theme.card]
                    Column {
                        anchors { top: parent.top; topMargin: 16; horizontalCenter: parent.horizontalCenter }
                        spacing: 10
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: panel.modelData.teamName.toUpperCase()
                            color: Theme.muted
                            font { pixelSize: Theme.small; bold: true; letterSpacing: 2 }
                        }
                        Figure { anchors.horizontalCenter: parent.horizontalCenter; look: panel.modelData; size: 1.3 }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: panel.modelData.name.toUpperCase()
                            color: Theme.text
                            font { pixelSize: Theme.title; bold: true }
                        }
                    }
                    TapArea { anchors.fill: parent; onClicked: page.presenter.showTeam(panel.modelData.team) }
                    // The favourite team's star, or the button that makes this team the favourite.
                    Text {
                        objectName: "favourite" + panel.modelData.team
                        anchors { top: parent.top; right: parent.right; margins: 10 }
                        text: "★"
                        color: panel.modelData.favourite ? Theme.gold : Theme.faint
                        font.pixelSize: 24
                        TapArea { anchors.fill: parent; anchors.margins: -8; onClicked: page.presenter.SetTeamFav(panel.modelData.team) }
                    }
                }
            }
        }
    }

    Item {
        anchors.fill: parent
        opacity: page.presenter.window === 1 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Column {
            anchors { top: parent.top; topMargin: Theme.margin; horizontalCenter: parent.horizontalCenter }
            spacing: Theme.gap
            Figure { anchors.horizontalCenter: parent.horizontalCenter; look: page.presenter.current; size: 1.5 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: (page.presenter.current.name || "").toUpperCase()
                color: Theme.gold
                font { pixelSize: Theme.display; bold: true }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.gap
                Repeater {
                    model: page.presenter.cards
                    delegate: Plate {
                        id: card
                        required property var modelData
                        objectName: "operator" + modelData.id
                        width: 136
                        height: 236
                        colors: modelData.selected ? [Theme.goldDeep, Theme.raised] : [Theme.raised, Theme.card]
                        Figure {
                            anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
                            look: card.modelData
                            size: 0.8
                            opacity: card.modelData.isBlocked ? 0.4 : 1
                        }
                        Statistics {
                            anchors { top: parent.top; topMargin: 122; left: parent.left; right: parent.right; margins: 10 }
                            stats: card.modelData.stats
                            opacity: card.modelData.isBlocked ? 0.6 : 1
                        }
                        Text {
                            anchors { bottom: parent.bottom; bottomMargin: 10; horizontalCenter: parent.horizontalCenter }
                            text: card.modelData.isBlocked ? "قفل · " + card.modelData.price : card.modelData.name.toUpperCase()
                            color: card.modelData.isBlocked ? Theme.danger : Theme.text
                            font { pixelSize: Theme.body; bold: true }
                        }
                        TapArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: page.presenter.pick(card.modelData.id)
                            onContainsMouseChanged: {
                                if (!containsMouse)
                                    page.presenter.unhover()
                                else if (page.pointerMoved)
                                    page.presenter.hover(card.modelData.id)
                            }
                            onPositionChanged: {
                                if (page.pointerMoved)
                                    return
                                page.pointerMoved = true
                                page.presenter.hover(card.modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
}
