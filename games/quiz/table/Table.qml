// The quiz table: the players with their lights under the in-game bar, then the timer, the question, the four options
// and the two lifelines.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Quiz

TablePage {
    id: page

    required property QuizTable presenter
    readonly property bool over: presenter.endText !== ""

    PlayerStrip {
        id: strip
        objectName: "players"
        y: page.barHeight + 4
        width: parent.width
        model: page.presenter.players
        lights: Math.min(page.presenter.questionsCount, 30)
    }

    Item {
        id: middle
        anchors { top: strip.bottom; bottom: lifelines.top; bottomMargin: 8; left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16 }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 12

            QuizTimer {
                id: timer
                objectName: "timer"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 70
                number: page.presenter.questionNumber
                count: page.presenter.questionsCount
                turn: page.presenter.turn
                seconds: page.presenter.turnSeconds
                pulsing: page.presenter.turnEnding
                running: page.presenter.timerRunning
                visible: !page.over
            }
            Plate {
                id: questionCard
                objectName: "question"
                width: parent.width
                height: Math.max(86, Math.min(150, questionText.implicitHeight + 30))
                colors: [Theme.raised, Theme.card]
                borderColor: Theme.alpha(Theme.gold, 0.45)
                thickness: 1.5
                visible: !page.over

                Label {
                    id: questionText
                    objectName: "questionText"
                    anchors { fill: parent; margins: 14 }
                    text: page.presenter.question
                    size: Theme.title
                    bold: true
                    centered: true
                    wrap: true
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Column {
                objectName: "options"
                width: parent.width
                spacing: 10
                visible: !page.over

                Repeater {
                    model: page.presenter.options

                    QuizOption {
                        required property int index
                        required property string text
                        required property string state
                        objectName: "option" + index
                        width: parent.width
                        label: text
                        look: state
                        enabled: page.presenter.choosable
                        onClicked: page.presenter.SendToServer(index)
                    }
                }
            }
            Label {
                objectName: "endText"
                width: parent.width
                topPadding: 40
                visible: page.over
                text: page.presenter.endText
                size: Theme.display
                bold: true
                centered: true
                wrap: true
                color: ({ win: Theme.success, lose: Theme.danger, winners: Theme.goldLight, over: Theme.text })[page.presenter.endColor] ?? Theme.text
            }
            Label {
                objectName: "scores"
                width: parent.width
                visible: page.over
                text: page.presenter.scores
                size: Theme.title
                centered: true
                wrap: true
                color: Theme.text
            }
        }
    }

    Row {
        id: lifelines
        anchors { bottom: parent.bottom; bottomMargin: 14; horizontalCenter: parent.horizontalCenter }
        spacing: 12
        visible: !page.presenter.isSpectator && !page.over

        Button {
            objectName: "deleteTwo"
            kind: Button.Secondary
            compact: true
            icon: "delete-sweep"
            text: "حذف دو گزینه"
            visible: page.presenter.canDeleteTwo
            enabled: page.presenter.touchable
            onClicked: page.presenter.SendToServer(4)
        }
        Button {
            objectName: "skip"
            kind: Button.Secondary
            compact: true
            icon: "lightbulb"
            text: "نمایش پاسخ"
            visible: page.presenter.canSkip
            enabled: page.presenter.touchable
            onClicked: page.presenter.SendToServer(5)
        }
    }
    Tag {
        objectName: "watching"
        anchors { bottom: parent.bottom; bottomMargin: 20; horizontalCenter: parent.horizontalCenter }
        visible: page.presenter.isSpectator
        icon: "eye"
        text: "در حال تماشای بازی"
    }

    TableBack { table: page.presenter }
}
