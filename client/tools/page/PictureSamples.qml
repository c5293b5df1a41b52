// The camera's photo over its shadow, the same photo back from its text form, and the downloaded test picture.
import QtQuick
import Pelmix.Ui
import Pelmix.Tools

Section {
    id: section

    required property DeveloperPage presenter

    objectName: "pictureSamples"
    title: "تصویر"

    Flow {
        width: parent.width
        spacing: 6

        MethodButton { text: "دوربین"; target: section.presenter.camera; methods: ["Show"] }
        MethodButton { text: "عکس به متن و برعکس"; target: section.presenter.tarnel; methods: ["ImageToolsExample_Serialize", "ImageToolsExample_Deserialize"] }
        MethodButton { text: "دریافت تصویر آزمایشی"; target: section.presenter; methods: ["DownloadTestPicture"] }
    }
    Row {
        spacing: 12

        Frame {
            ShadowWithScale { anchors.fill: parent; padding: 16; graphic: section.presenter.photo; effectScale: Qt.point(1.15, 1.15); effectDistance: Qt.point(5, -5) }
        }
        Frame {
            RoundedImage { objectName: "unpacked"; anchors.fill: parent; radius: Theme.radius; image: section.presenter.tarnel.img }
        }
        Frame {
            RoundedImage { objectName: "ttttttt"; anchors.fill: parent; radius: Theme.radius; image: section.presenter.testPicture }
        }
    }

    component Frame: Card { width: 104; height: 104; color: Theme.line }
}
