// The cover over the app while a handed-over match gets its game server: the status, the tries, a turning ring and
// a way back with its question.
import QtQuick
import Pelmix.Ui
import Pelmix.ShooterRoom

Item {
    id: cover

    required property ExternalGameLoadingScreen presenter
    readonly property color accent: Qt.rgba(0.16, 0.62, 1, 1)
    // Measured against a wide screen of 1920 by 1080, width and height weighing alike.
    readonly property real unit: Math.max(0.42, Math.sqrt((width / 1920) * (height / 1080)))

    anchors.fill: parent
    focus: visible
    Keys.onEscapePressed: presenter.ShowConfirm(true)

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0.05, 0.06, 0.09, 0.97)
        MouseArea { anchors.fill: parent }
    }

    Item {
        id: ring
        objectName: "spinner"
        width: 140 * cover.unit
        height: width
        x: cover.width * 0.5 - width / 2
        y: cover.height * 0.42 - height / 2

        Repeater {
            model: 8
            Rectangle {
                required property int index
                readonly property real angle: index * Math.PI / 4
                width: 20 * cover.unit
                height: width
                radius: width / 2
                x: ring.width / 2 + Math.cos(angle) * 55 * cover.unit - width / 2
                y: ring.height / 2 - Math.sin(angle) * 55 * cover.unit - height / 2
                color: Qt.rgba(cover.accent.r, cover.accent.g, cover.accent.b, 0.25 + index * 0.09375)
            }
        }
        // Clockwise, at 220 degrees a second.
        RotationAnimation on rotation {
            running: cover.visible
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 360 / 220 * 1000
        }
    }

    Label {
        objectName: "status"
        x: cover.width * 0.1
        width: cover.width * 0.8
        y: cover.height * 0.5
        height: cover.height * 0.1
        text: cover.presenter.statusText
        size: 44 * cover.unit
        bold: true
        centered: true
        digits: true
        color: "white"
    }
    Label {
        objectName: "attempt"
        x: cover.width * 0.1
        width: cover.width * 0.8
        y: cover.height * 0.6
        height: cover.height * 0.07
        text: cover.presenter.attemptText
        size: 30 * cover.unit
        centered: true
        digits: true
        color: Qt.rgba(1, 1, 1, 0.55)
    }

    ZorvPressButton {
        objectName: "back"
        width: 340 * cover.unit
        height: Math.max(44, 92 * cover.unit)
        x: cover.width * 0.5 - width / 2
        y: cover.height * 0.84 - height / 2
        radius: 22 * cover.unit
        fill: Qt.rgba(0.8, 0.26, 0.29, 1)
        textSize: 34 * cover.unit
        text: "بازگشت"
        onClicked: cover.presenter.ShowConfirm(true)
    }

    Item {
        objectName: "confirm"
        anchors.fill: parent
        visible: cover.presenter.confirmShown

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.72)
            MouseArea { anchors.fill: parent }
        }
        Plate {
            id: card
            width: Math.min(760 * cover.unit, cover.width - 24)
            height: 460 * cover.unit
            anchors.centerIn: parent
            radius: 28 * cover.unit
            colors: [Qt.rgba(0.1, 0.12, 0.16, 1), Qt.rgba(0.1, 0.12, 0.16, 1)]

            Label {
                x: card.width * 0.08
                width: card.width * 0.84
                y: card.height * 0.1
                height: card.height * 0.38
                text: "خروج از بازی؟"
                size: 44 * cover.unit
                bold: true
                centered: true
                color: "white"
            }
            ZorvPressButton {
                objectName: "yes"
                width: 220 * cover.unit
                height: Math.max(44, 96 * cover.unit)
                x: card.width * 0.72 - width / 2
                y: card.height * 0.78 - height / 2
                radius: 22 * cover.unit
                fill: Qt.rgba(0.16, 0.7, 0.38, 1)
                textSize: 34 * cover.unit
                text: "بله"
                onClicked: cover.presenter.ConfirmExit()
            }
            ZorvPressButton {
                objectName: "no"
                width: 220 * cover.unit
                height: Math.max(44, 96 * cover.unit)
                x: card.width * 0.28 - width / 2
                y: card.height * 0.78 - height / 2
                radius: 22 * cover.unit
                fill: Qt.rgba(1, 1, 1, 0.15)
                textSize: 34 * cover.unit
                text: "خیر"
                onClicked: cover.presenter.ShowConfirm(false)
            }
        }
    }
}
