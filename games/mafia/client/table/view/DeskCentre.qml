// The middle of the desk: the clock, and who has the floor or what the viewer is asked to do.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Column {
    id: centre

    required property MafiaTable presenter
    readonly property var table: presenter.table
    readonly property bool counting: presenter.secondsLeft > 0
    readonly property string hint: table.paused ? "بازی متوقف است"
                                 : table.picking ? "روی یکی از صندلی‌های روشن بزنید"
                                 : table.floorNumber === 0 ? (table.night ? "شهر در خواب است" : "")
                                 : table.voting ? "رأی‌گیری برای شمارهٔ " + table.floorNumber
                                 : table.myTurn ? "نوبت شماست" : "نوبت شمارهٔ " + table.floorNumber

    spacing: 4

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 84
        height: width
        radius: width / 2
        color: Theme.alpha(Theme.ground, 0.85)
        border { color: "#22ffffff"; width: 5 }

        TimeRing { width: parent.width; thickness: 5; share: centre.presenter.timeLeft }
        Icon {
            anchors { centerIn: parent; verticalCenterOffset: centre.counting ? -19 : 0 }
            name: centre.table.paused ? "pause" : centre.table.night ? "weather-night" : centre.table.voting ? "gavel" : "white-balance-sunny"
            size: centre.counting ? 20 : 38
            color: Theme.goldLight
        }
        Label { objectName: "seconds"; anchors { centerIn: parent; verticalCenterOffset: 10 } visible: centre.counting; text: centre.presenter.secondsLeft; digits: true; size: 28; bold: true }
    }
    // Dark under the words, so that they read on every desk.
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: words.height > 0
        width: words.width + 18
        height: words.height + 8
        radius: 12
        color: Theme.alpha(Theme.ground, 0.8)

        Column {
            id: words
            anchors.centerIn: parent

            Label {
                objectName: "hint"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, centre.width - 18)
                visible: text !== ""
                text: centre.hint
                digits: true
                size: 14
                bold: true
                centered: true
                wrap: true
                color: Theme.goldLight
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, centre.width - 18)
                visible: !centre.table.myTurn && text !== ""
                text: centre.table.floorName
                size: Theme.small
                centered: true
            }
        }
    }
    ProgressBar { anchors.horizontalCenter: parent.horizontalCenter; visible: centre.presenter.settings.desk !== 0 && centre.counting; width: 90; height: 4; tint: Theme.gold; value: centre.presenter.timeLeft }
}
