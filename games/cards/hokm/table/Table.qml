// The Hokm table: scores and trump on top, four seats round the trick, the viewer's hand below.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Hokm

TablePage {
    id: page

    required property HokmTable presenter
    readonly property var teamColors: [Theme.turquoise, Theme.danger]
    // From the middle of the table towards each place: bottom, right, top, left.
    readonly property var directions: [Qt.point(0, 1), Qt.point(1, 0), Qt.point(0, -1), Qt.point(-1, 0)]

    function towards(place: int, distance: real): point {
        return place < 0 ? Qt.point(0, 0) : Qt.point(directions[place].x * distance, directions[place].y * distance)
    }

    Tag {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        tint: Theme.goldLight
        text: "تا " + page.presenter.pointsToWin + " امتیاز"
    }
    RowLayout {
        id: scores
        x: 10
        y: page.barHeight
        width: parent.width - 20
        spacing: 8
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        TeamScore {
            objectName: "myTeam"
            Layout.fillWidth: true
            title: page.presenter.isSpectator ? "تیم اول" : "ما"
            tint: page.teamColors[0]
            points: page.presenter.myTeamKol
            tricks: page.presenter.myTeamNum
        }
        TrumpBadge { objectName: "trump"; trump: page.presenter.trump }
        TeamScore {
            objectName: "harifTeam"
            Layout.fillWidth: true
            title: page.presenter.isSpectator ? "تیم دوم" : "حریف"
            tint: page.teamColors[1]
            points: page.presenter.harifTeamKol
            tricks: page.presenter.harifTeamNum
        }
    }

    // The app's timed notices (what a lapse chose) stand over the scores, above the table, clear of every seat.
    NoticeSpot { anchors.fill: scores }
    Item {
        id: table
        anchors { top: scores.bottom; topMargin: 22; bottom: hand.top; bottomMargin: 2; left: parent.left; right: parent.right }

        Felt { anchors { fill: parent; margins: 14; topMargin: 16; bottomMargin: 34 } }
        SeatCapsule {
            anchors.fill: parent

            Repeater {
                model: page.presenter.seats

                Seat {
                    id: seat
                    required property int place
                    required property string playerId
                    required property string playerName
                    required property bool isHakem
                    required property var revealed
                    objectName: "seat" + place
                    NoticeClear {}
                    userId: playerId
                    name: playerName
                    teamColor: page.teamColors[place % 2]
                    crowned: isHakem
                    onTurn: place === page.presenter.turnPlace
                    turn: page.presenter.turn
                    turnSeconds: page.presenter.turnSeconds
                    turnEnding: page.presenter.turnEnding
                    turnSecondsLeft: page.presenter.turnSecondsLeft

                    Fan {
                        objectName: "revealed"
                        x: seat.place === 2 ? seat.width + 2 : (seat.width - width) / 2
                        y: seat.place === 2 ? 8 : seat.height + 6
                        perLine: seat.place === 2 ? 6 : 3
                        cards: seat.revealed
                    }
                }
            }
        }
        // Under the trick, so that the hand's last trick leaves over it while the next hakem is named.
        Label {
            objectName: "waiting"
            anchors.centerIn: parent
            visible: page.presenter.awaitedHakem !== ""
            width: 190
            text: page.presenter.awaitedHakem + "\nدر حال انتخاب حکم است…"
            centered: true
            wrap: true
            bold: true
        }
        Item {
            objectName: "trick"
            anchors.fill: parent

            Repeater {
                model: page.presenter.seats

                TrickCard {
                    required property int place
                    required property string played
                    required property int playedOrder
                    readonly property point offset: page.towards(place, place % 2 ? 60 : 58)
                    readonly property point taker: page.towards(page.presenter.takerPlace, 170)
                    objectName: "place" + place
                    x: (table.width - width) / 2 + offset.x
                    y: (table.height - height) / 2 - 6 + offset.y
                    z: playedOrder
                    card: played
                    tilt: [-3, 7, 4, -6][place]
                    origin: page.towards(place, place === 0 ? 190 : 110)
                    destination: Qt.point(taker.x - offset.x, taker.y - offset.y)
                }
            }
        }
        TrumpPanel {
            objectName: "selecthokm"
            anchors { centerIn: parent; verticalCenterOffset: -8 }
            visible: page.presenter.choosingTrump
            allowsNoTrump: page.presenter.allowsNoTrump
            onChosen: key => page.presenter.SendHokmName(key)
        }
    }

    Hand {
        id: hand
        objectName: "hand"
        anchors.bottom: parent.bottom
        width: parent.width
        height: page.presenter.isSpectator ? 70 : implicitHeight
        model: page.presenter.hand
        active: page.presenter.myTurn
        onPicked: card => page.presenter.PlayCard(card)

        Tag { objectName: "watching"; anchors.centerIn: parent; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
    }

    TableNotice { table: page.presenter; anchors { horizontalCenter: parent.horizontalCenter; bottom: hand.top; bottomMargin: 4 } }

    TableBack { table: page.presenter; z: 20 }
}
