// The Hearts table: the heart and the target on top, four seats round the trick, the viewer's hand below, and the
// pass panel and the leaderboard over the table when they are due.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Hearts

TablePage {
    id: page

    required property HeartsTable presenter
    readonly property var directions: [Qt.point(0, 1), Qt.point(1, 0), Qt.point(0, -1), Qt.point(-1, 0)]

    function towards(place: int, distance: real): point {
        return place < 0 ? Qt.point(0, 0) : Qt.point(directions[place].x * distance, directions[place].y * distance)
    }

    Tag {
        objectName: "target"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        tint: Theme.goldLight
        text: "پایان در " + page.presenter.targetPoints + " امتیاز"
    }

    Item {
        id: table
        anchors { top: parent.top; topMargin: page.barHeight + 8; bottom: hand.top; bottomMargin: 2; left: parent.left; right: parent.right }

        // The band between the viewer's card in the trick and his seat (a seat's height from the table's foot) holds
        // the app's timed notices. On a short table the trick stands higher, so that a notice of two lines fits there
        // rather than over his card.
        readonly property real ownCardHeight: trickPlaces.count > 0 ? trickPlaces.itemAt(0).height : 0
        readonly property real bandBelowTrick: height - 82 - ((height + ownCardHeight) / 2 - 6 + 48 + 2)
        readonly property real trickLift: Math.max(0, Math.min(40, 72 - bandBelowTrick))

        Felt { anchors { fill: parent; margins: 14; topMargin: 16; bottomMargin: 34 } }
        Heart {
            objectName: page.presenter.heartsBroken ? "brokenHeart" : "heart"
            anchors.centerIn: parent
            broken: page.presenter.heartsBroken
            opacity: 0.9
        }
        Rectangle {
            objectName: "brokenNotice"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.verticalCenter; bottomMargin: 96 }
            visible: page.presenter.brokenNotice
            z: 5
            width: brokenText.implicitWidth + 28
            height: 32
            radius: height / 2
            color: Theme.danger
            Label { id: brokenText; anchors.centerIn: parent; text: "دل‌ها شکسته شد"; bold: true; color: "white" }
        }
        SeatCapsule {
            anchors.fill: parent

            Repeater {
                model: page.presenter.seats

                Seat {
                    id: seat
                    required property int place
                    required property string playerId
                    required property string playerName
                    required property int points
                    objectName: "seat" + place
                    NoticeClear {}
                    userId: playerId
                    name: playerName
                    teamColor: Theme.accents[place * 2]
                    onTurn: place === page.presenter.turnPlace
                    turn: page.presenter.turn
                    turnSeconds: page.presenter.turnSeconds
                    turnEnding: page.presenter.turnEnding
                    turnSecondsLeft: page.presenter.turnSecondsLeft

                    CardSpot { motion: page.presenter.motion; over: flying; name: "seat" + seat.place; width: 30; anchors.centerIn: parent }
                    Badge {
                        objectName: "points"
                        anchors { top: parent.top; right: parent.right; margins: -4 }
                        visible: seat.points > 0
                        count: seat.points
                    }
                }
            }
        }
        CardSpot { motion: page.presenter.motion; over: flying; name: "deck"; width: 44; anchors.centerIn: parent }
        CardLayer { id: flying; objectName: "flying"; anchors.fill: parent; motion: page.presenter.motion }
        Item {
            objectName: "trick"
            anchors.fill: parent

            Repeater {
                id: trickPlaces
                model: page.presenter.seats

                TrickCard {
                    required property int place
                    required property string played
                    // The cards across lie close to the middle, which leaves a band below the trick.
                    readonly property point offset: page.towards(place, place % 2 ? 60 : 48)
                    objectName: "place" + place
                    x: (table.width - width) / 2 + offset.x
                    y: (table.height - height) / 2 - 6 - table.trickLift + offset.y
                    card: played
                    tilt: [-3, 7, 4, -6][place]
                    origin: page.towards(place, place === 0 ? 190 : 110)
                    readonly property point winner: page.towards(page.presenter.trickWinner, page.presenter.trickWinner === 0 ? 190 : 150)
                    destination: Qt.point(winner.x - offset.x, winner.y - offset.y)
                }
            }
        }
        // The app's timed notices (the card that a lapse played) stand between the viewer's place in the trick and his
        // seat.
        TrickNoticeSpot { table: table; ownPlace: trickPlaces.count > 0 ? trickPlaces.itemAt(0) : null }
        Rectangle {
            objectName: "passPanel"
            anchors { centerIn: parent; verticalCenterOffset: 24 }
            visible: page.presenter.passing
            width: Math.min(parent.width - 170, 260)
            height: passColumn.implicitHeight + 24
            radius: Theme.radius
            color: Theme.card
            border.color: Theme.line

            ColumnLayout {
                id: passColumn
                anchors { fill: parent; margins: 12 }
                spacing: 8
                Label {
                    Layout.fillWidth: true
                    text: "سه برگ برای رد کردن " + page.presenter.passTarget + " انتخاب کنید"
                    wrap: true
                    centered: true
                }
                TurnBar {
                    objectName: "passTime"
                    Layout.fillWidth: true
                    turn: page.presenter.turn
                    seconds: page.presenter.turnSeconds
                    secondsLeft: page.presenter.turnSecondsLeft
                    pulsing: page.presenter.turnEnding
                }
                Button {
                    objectName: "pass"
                    Layout.alignment: Qt.AlignHCenter
                    enabled: page.presenter.passSelected === 3
                    opacity: enabled ? 1 : 0.5
                    text: page.presenter.passSelected === 3 ? "رد کردن سه برگ" : ["۰", "۱", "۲"][page.presenter.passSelected] + " از ۳ برگ"
                    onClicked: page.presenter.SendPass()
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        z: 10
        visible: page.presenter.leaderboardShown
        color: Theme.scrim
        MouseArea { anchors.fill: parent }

        Leaderboard {
            objectName: "leaderboard"
            anchors.centerIn: parent
            rows: page.presenter.leaderboard
            targetPoints: page.presenter.targetPoints
            winnerText: page.presenter.winnerText
            onClosed: page.presenter.CloseLeaderboard()
        }
    }

    Hand {
        id: hand
        objectName: "hand"
        anchors.bottom: parent.bottom
        width: parent.width
        height: page.presenter.isSpectator ? 70 : implicitHeight
        model: page.presenter.hand
        active: page.presenter.myTurn || page.presenter.passing || page.presenter.showingReceived
        onPicked: card => page.presenter.PickCard(card)

        Tag { objectName: "watching"; anchors.centerIn: parent; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
    }

    TableNotice { table: page.presenter; anchors { horizontalCenter: parent.horizontalCenter; bottom: hand.top; bottomMargin: 4 } }
    TableBack { table: page.presenter; z: 11 }
}
