// The avatar cropper: the stage over its toolbar.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Chat.Cropper

Page {
    id: page

    required property AvatarCropper presenter
    readonly property int openAnimDuration: 220

    component Adjustment: RowLayout {
        id: adjustment

        property alias icon: glyph.name
        property alias text: label.text
        property alias value: slider.value
        signal moved(real value)

        spacing: 8

        Icon { id: glyph; size: 20; color: Theme.gold }
        Label { id: label; Layout.preferredWidth: 62; size: Theme.small }
        Slider { id: slider; objectName: "slider"; Layout.fillWidth: true; from: -1; to: 1; step: 0.05; onMoved: value => adjustment.moved(value) }
    }
    component Tool: Button { Layout.fillWidth: true; Layout.preferredWidth: 1; compact: true; kind: Button.Secondary }

    title: "برش عکس پروفایل"
    subtitle: "عکس را جابه‌جا کنید و گوشه‌ها را بکشید"
    onBack: presenter.OnCancelClicked()
    onVisibleChanged: if (visible) intro.restart()
    footer: [
        Card {
            width: parent.width
            height: adjustments.height + 8

            Column {
                id: adjustments
                anchors.centerIn: parent
                width: parent.width - 24

                Adjustment { objectName: "brightness"; width: parent.width; icon: "brightness-6"; text: "روشنایی"; value: page.presenter.brightness; onMoved: value => page.presenter.OnBrightnessChanged(value) }
                Adjustment { objectName: "contrast"; width: parent.width; icon: "contrast-circle"; text: "کنتراست"; value: page.presenter.contrast; onMoved: value => page.presenter.OnContrastChanged(value) }
            }
        },
        RowLayout {
            width: parent.width
            spacing: 8

            Tool { objectName: "rotate"; icon: "rotate-right"; text: "چرخش"; onClicked: page.presenter.OnRotateClicked() }
            Tool { objectName: "flip"; icon: "swap-horizontal"; text: "آینه"; onClicked: page.presenter.OnFlipClicked() }
            Tool { objectName: "reset"; icon: "backup-restore"; text: "از نو"; onClicked: page.presenter.OnResetClicked() }
        },
        Button { objectName: "confirm"; width: parent.width; icon: "check"; text: "ثبت عکس"; onClicked: page.presenter.OnConfirmClicked() }
    ]

    ParallelAnimation {
        id: intro
        running: true

        NumberAnimation { target: page; property: "opacity"; from: 0; to: 1; duration: page.openAnimDuration; easing.type: Easing.OutCubic }
        NumberAnimation { target: stage; property: "scale"; from: 0.94; to: 1; duration: page.openAnimDuration; easing.type: Easing.OutCubic }
    }
    CropStage { id: stage; anchors.fill: parent; cropper: page.presenter }
}
