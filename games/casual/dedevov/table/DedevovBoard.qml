// The Dedevov table: the player slots above, the drum and the row of earlier calls, the player's card, and the
// panel of every card over it, opened from the button under the card.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Dedevov

TablePage {
    id: page

    required property DedevovTable presenter
    property bool papersOpen: false
    readonly property real cell: Math.floor(Math.min((width - 48) / 5, (height - barHeight - 330) / 5.6))

    Row {
        id: profiles
        objectName: "profiles"
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 4
        spacing: 4
        layoutDirection: Qt.RightToLeft

        Repeater {
            model: page.presenter.profiles
            Column {
                id: slot
                required property string userId
                required property string name
                required property bool won
                objectName: "profile:" + userId
                width: Math.min(64, (page.width - 24) / Math.max(2, page.presenter.profiles.count))
                spacing: 2
                SeatAvatar { anchors.horizontalCenter: parent.horizontalCenter; userId: slot.userId; name: slot.name; size: Math.min(40, slot.width - 8); ring: slot.won ? Theme.gold : Theme.line }
                Label { width: parent.width; text: slot.name; size: Theme.small; centered: true; elide: Text.ElideRight }
            }
        }
    }

    // The drum: the last call in its colour, with the call before it beside.
    Item {
        id: drum
        objectName: "drum"
        anchors { horizontalCenter: parent.horizontalCenter; top: profiles.bottom; topMargin: 8 }
        width: 220
        height: 84

        Ball {
            id: current
            objectName: "current"
            anchors.centerIn: parent
            size: 76
            number: page.presenter.pieceNumber
            visible: number > 0
            onNumberChanged: roll.restart()
            // The drum turns faster in a faster game: a tenth of the seconds between calls, at ten to one.
            ParallelAnimation {
                id: roll
                readonly property int duration: 35 * Math.max(1, page.presenter.speed)
                NumberAnimation { target: current; property: "scale"; from: 0.4; to: 1; duration: roll.duration; easing.type: Easing.OutBack }
                NumberAnimation { target: current; property: "rotation"; from: -270; to: 0; duration: roll.duration; easing.type: Easing.OutCubic }
            }
        }
        Label {
            anchors.centerIn: parent
            width: page.width - 24
            visible: page.presenter.pieceNumber === 0
            text: "به‌زودی اولین عدد اعلام می‌شود"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            size: Theme.body
        }
        Ball {
            objectName: "previous"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            size: 44
            opacity: 0.7
            number: page.presenter.lastNumber
            visible: number > 0 && number !== page.presenter.pieceNumber
        }
        Label {
            objectName: "calls"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            visible: page.presenter.calls > 0
            text: page.presenter.calls + " از ۷۵"
            digits: true
            size: Theme.small
        }
    }

    // Earlier calls, the most recent at the right.
    ListView {
        id: called
        objectName: "called"
        anchors { horizontalCenter: parent.horizontalCenter; top: drum.bottom; topMargin: 6 }
        // Whole balls only: the oldest in sight is never cut at the edge.
        width: Math.floor((Math.min(page.width - 24, 5 * page.cell + 16) + spacing) / 40) * 40 - spacing
        height: 40
        clip: true
        orientation: ListView.Horizontal
        layoutDirection: Qt.RightToLeft
        spacing: 4
        model: page.presenter.called
        delegate: Ball {
            required number
            objectName: "called:" + number
            size: 36
        }
    }

    Plate {
        anchors.centerIn: card
        width: card.width + 20
        height: card.height + 20
        radius: 16
        colors: [Theme.card]
    }
    Grid {
        id: card
        objectName: "card"
        anchors { horizontalCenter: parent.horizontalCenter; top: called.bottom; topMargin: 20 }
        columns: 5
        flow: Grid.TopToBottom
        spacing: 2

        Repeater {
            model: page.presenter.houses
            Rectangle {
                id: houseView
                required property int house
                required property int number
                required property string colour
                required property bool marked
                required property bool touchable
                objectName: "house:" + house
                width: page.cell
                height: page.cell
                radius: 8
                color: touchable ? Theme.alpha(Theme.gold, 0.3) : Theme.raised
                border.color: touchable ? Theme.gold : Theme.line
                Label { anchors.centerIn: parent; visible: houseView.number > 0; text: houseView.number; digits: true; bold: true; size: Theme.title }
                Ball { anchors.centerIn: parent; size: parent.width * 0.78; number: houseView.number; visible: houseView.marked; star: houseView.number === 0 }
                MouseArea { anchors.fill: parent; enabled: houseView.touchable; onClicked: page.presenter.Mark(houseView.house) }
            }
        }
    }

    Row {
        id: buttons
        anchors { horizontalCenter: parent.horizontalCenter; top: card.bottom; topMargin: 18 }
        spacing: 8
        Tag { objectName: "watching"; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
        Button { objectName: "papersButton"; compact: true; kind: Button.Secondary; text: page.papersOpen ? "بستن کارت‌ها" : "کارت همهٔ بازیکن‌ها"; onClicked: page.papersOpen = !page.papersOpen }
    }
    // The winner, below the card, where he covers neither the calls nor the card.
    Tag {
        objectName: "winner"
        anchors { horizontalCenter: parent.horizontalCenter; top: buttons.bottom; topMargin: 12 }
        visible: page.presenter.winText !== ""
        icon: "trophy"
        tint: Theme.goldLight
        text: page.presenter.winText
    }

    // Every player's card, its marks as dots. It lies over the player's own card, so that the calls stay in sight.
    Plate {
        objectName: "papers"
        visible: page.papersOpen
        anchors { horizontalCenter: parent.horizontalCenter; top: card.top; topMargin: -10 }
        width: card.width + 20
        height: Math.min(buttons.y - 8 - y, Math.max(card.height + 20, papersFlow.implicitHeight + 24))
        colors: [Theme.card]
        borderColor: Theme.line
        thickness: 1
        Flickable {
            anchors { fill: parent; margins: 12 }
            contentHeight: papersFlow.implicitHeight
            clip: true
            Flow {
                id: papersFlow
                width: parent.width
                spacing: 10
                layoutDirection: Qt.RightToLeft
                Repeater {
                    model: page.presenter.papers
                    Column {
                        id: paper
                        required property string userId
                        required property string name
                        required property string marks
                        required property bool mine
                        objectName: "paper:" + userId
                        spacing: 3
                        Grid {
                            columns: 5
                            flow: Grid.TopToBottom
                            spacing: 2
                            Repeater {
                                model: 25
                                Rectangle { required property int index; width: 12; height: 12; radius: 3; color: paper.marks[index] === "1" ? Theme.gold : Theme.raised; border.color: Theme.line }
                            }
                        }
                        Label { width: 68; text: paper.name; size: Theme.small; centered: true; elide: Text.ElideRight; bold: paper.mine }
                    }
                }
            }
        }
    }

    TableBack { table: page.presenter }
}
